// System::Array<T>: a managed one-dimensional array of fixed length.
//
// A reference that may be null (see handle.h); copies share the elements, so
// writing through any copy, even a const one, is seen through all of them.
// New elements are value-initialized: zero bytes, null strings. Every element
// access is bounds-checked and throws IndexOutOfRangeException, and a length
// below zero at creation throws OverflowException, as in the runtime.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/handle.h"
#include "pelvane/platform/dotnet/types.h"

namespace System {

template <typename T>
class Array {
 public:
  // The null reference.
  Array() noexcept = default;
  Array(std::nullptr_t) noexcept {}

  // A new array of `length` value-initialized elements.
  static Array New(Int32 length) {
    if (length < 0) throw OverflowException();
    Array array;
    array.items_ = std::make_shared<std::vector<T>>(static_cast<std::size_t>(length));
    return array;
  }

  // Throws NullReferenceException on null.
  Int32 Length() const { return static_cast<Int32>(detail::Deref(items_).size()); }

  // Throws NullReferenceException on null and IndexOutOfRangeException
  // outside [0, Length()).
  T& operator[](Int32 index) const {
    std::vector<T>& items = detail::Deref(items_);
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
      throw IndexOutOfRangeException();
    }
    return items[static_cast<std::size_t>(index)];
  }

  // The elements in place, for block copies by native code, held for as long
  // as the pin lives: the pin keeps the array alive (a pin of a temporary
  // array stays valid), and the elements never move. Throws
  // NullReferenceException on null.
  class Pinned {
   public:
    T* data() const noexcept { return items_->data(); }
    std::size_t size() const noexcept { return items_->size(); }
    bool empty() const noexcept { return items_->empty(); }
    T* begin() const noexcept { return data(); }
    T* end() const noexcept { return data() + size(); }
    operator std::span<T>() const noexcept { return *items_; }

   private:
    friend class Array;
    explicit Pinned(std::shared_ptr<std::vector<T>> items) : items_(std::move(items)) {}
    std::shared_ptr<std::vector<T>> items_;
  };

  Pinned Pin() const {
    detail::Deref(items_);
    return Pinned(items_);
  }

  friend bool operator==(const Array& a, std::nullptr_t) noexcept {
    return a.items_ == nullptr;
  }
  // Reference identity, as for every managed object but strings.
  friend bool operator==(const Array& a, const Array& b) noexcept {
    return a.items_ == b.items_;
  }

 private:
  std::shared_ptr<std::vector<T>> items_;
};

}  // namespace System
