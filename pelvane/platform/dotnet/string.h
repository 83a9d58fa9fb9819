// System::String: an immutable managed string of UTF-16 code units.
//
// A reference that may be null (see handle.h). The text is any sequence of
// UTF-16 code units: NUL units and unpaired surrogates are kept as they are.
// Value equality, as the runtime's == on strings: two nulls are equal, a null
// equals no string, and an empty string is not null.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/handle.h"
#include "pelvane/platform/dotnet/types.h"

namespace System {

class String {
 public:
  // The null reference.
  String() noexcept = default;
  String(std::nullptr_t) noexcept {}

  // A new string holding a copy of `text`; throws OutOfMemoryException when
  // `text` has more code units than an Int32 length can count.
  explicit String(std::u16string_view text);

  // The number of code units. Throws NullReferenceException on null.
  Int32 Length() const { return static_cast<Int32>(detail::Deref(text_).size()); }

  // The code unit at `index`. Throws NullReferenceException on null and
  // IndexOutOfRangeException outside [0, Length()).
  Char operator[](Int32 index) const;

  // The code units, for native code that reads them in place; valid while
  // any reference to this string lives. Throws NullReferenceException on null.
  std::u16string_view View() const { return detail::Deref(text_); }

  friend bool operator==(const String& s, std::nullptr_t) noexcept {
    return s.text_ == nullptr;
  }
  friend bool operator==(const String& a, const String& b) noexcept;

 private:
  std::shared_ptr<const std::u16string> text_;
};

}  // namespace System
