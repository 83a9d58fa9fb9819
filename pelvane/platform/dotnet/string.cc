/*
 * Holds text as a shared immutable copy, bounds-checks indexing, and compares by content while
 * keeping null apart from empty.
 */
#include "pelvane/platform/dotnet/string.h"

#include <limits>

namespace System {

String::String(std::u16string_view text) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<Int32>::max())) {
    throw OutOfMemoryException();
  }
  text_ = std::make_shared<const std::u16string>(text);
}

Char String::operator[](Int32 index) const {
  const std::u16string& text = detail::Deref(text_);
  // The negative test comes before the cast, so a negative index cannot wrap into range.
  if (index < 0 || static_cast<std::size_t>(index) >= text.size()) {
    throw IndexOutOfRangeException();
  }
  return text[static_cast<std::size_t>(index)];
}

bool operator==(const String& a, const String& b) noexcept {
  // Two nulls are equal; a null never equals a string, even an empty one.
  if (a.text_ == nullptr || b.text_ == nullptr) return a.text_ == b.text_;
  return *a.text_ == *b.text_;
}

}  // namespace System
