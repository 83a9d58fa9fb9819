// System::Collections::Generic::List<T>: a managed list that grows at its end.
//
// A reference that may be null (see handle.h); copies share the elements.
// Indexing is bounds-checked and throws ArgumentOutOfRangeException, as the
// runtime's list does (its arrays throw IndexOutOfRangeException instead).
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/handle.h"
#include "pelvane/platform/dotnet/types.h"

namespace System::Collections::Generic {

template <typename T>
class List {
 public:
  // The null reference.
  List() noexcept = default;
  List(std::nullptr_t) noexcept {}

  // A new, empty list.
  static List New() {
    List list;
    list.items_ = std::make_shared<std::vector<T>>();
    return list;
  }

  // Throws NullReferenceException on null.
  void Add(T item) const { detail::Deref(items_).push_back(std::move(item)); }
  Int32 Count() const { return static_cast<Int32>(detail::Deref(items_).size()); }

  T& operator[](Int32 index) const {
    std::vector<T>& items = detail::Deref(items_);
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
      throw ArgumentOutOfRangeException("index");
    }
    return items[static_cast<std::size_t>(index)];
  }

  friend bool operator==(const List& l, std::nullptr_t) noexcept {
    return l.items_ == nullptr;
  }
  friend bool operator==(const List& a, const List& b) noexcept {
    return a.items_ == b.items_;
  }

 private:
  std::shared_ptr<std::vector<T>> items_;
};

}  // namespace System::Collections::Generic
