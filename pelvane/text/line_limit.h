// The line length of word wrapping as a size: a negative length lets any
// text through whole. Internal; not installed.
#pragma once

#include <cstddef>
#include <limits>

namespace word_wrap_internal {

// Widened without passing through a 32-bit unsigned, where a negative
// length would become a limit of 2 to 4 GiB and split texts of that size.
constexpr std::size_t LineLimit(int length) {
  return length < 0 ? std::numeric_limits<std::size_t>::max()
                    : static_cast<std::size_t>(length);
}

}  // namespace word_wrap_internal
