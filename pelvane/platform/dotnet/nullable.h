// System::Nullable<T>: a managed value type that holds a T or nothing.
//
// A plain value, copied as a whole; it is never a reference and never null
// in the sense of handle.h. Default construction gives one without a value,
// and a T converts to one holding it. Reading `Value()` of an empty one
// throws InvalidOperationException; `GetValueOrDefault` never throws.
#pragma once

#include <utility>

#include "pelvane/platform/dotnet/exception.h"

namespace System {

template <typename T>
class Nullable {
 public:
  // Without a value.
  constexpr Nullable() = default;
  // Implicit, as the runtime lets a T stand where a Nullable<T> is wanted.
  constexpr Nullable(T value) : value_(std::move(value)), has_value_(true) {}

  constexpr bool HasValue() const noexcept { return has_value_; }

  const T& Value() const {
    if (!has_value_) throw InvalidOperationException("Nullable object must have a value.");
    return value_;
  }

  // The value, or a value-initialized T when there is none.
  constexpr T GetValueOrDefault() const { return has_value_ ? value_ : T(); }
  constexpr T GetValueOrDefault(T default_value) const {
    return has_value_ ? value_ : default_value;
  }

 private:
  // Value-initialized while there is no value, as the runtime keeps it.
  T value_{};
  bool has_value_ = false;
};

}  // namespace System
