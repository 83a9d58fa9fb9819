// Managed references: what strings, arrays and lists are built on.
//
// A managed reference is shared and may be null, and null is not empty: a
// null string has no length at all, while an empty one has length 0. Copies
// of a reference designate the same object. Reaching through a null reference
// throws NullReferenceException instead of crashing.
#pragma once

#include <memory>

#include "pelvane/platform/dotnet/exception.h"

namespace System::detail {

template <typename T>
T& Deref(const std::shared_ptr<T>& object) {
  if (object == nullptr) throw NullReferenceException();
  return *object;
}

}  // namespace System::detail
