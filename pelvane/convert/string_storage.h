// Sizing a string for a result that is about to be written in full.
//
// Internal to convert/. Where the standard library has C++23's
// resize_and_overwrite, the new characters are left for `write` without
// first being set to zero; elsewhere they are zero-filled and then written.
#pragma once

#include <cstddef>

namespace pelvane::convert_internal {

// Makes `text` `size` characters long, keeping its first characters, and
// calls write(text.data()) to set all of them; `write` must not throw.
template <typename String, typename Write>
void ResizeForOverwrite(String& text, std::size_t size, Write write) {
#if defined(__cpp_lib_string_resize_and_overwrite)
  // The size is returned as asked, not as the callback's second argument:
  // libstdc++ before 12.4 and 13.2 passes the grown capacity there (GCC bug
  // 109703).
  text.resize_and_overwrite(size, [&write, size](auto* data, std::size_t) {
    write(data);
    return size;
  });
#else
  text.resize(size);
  write(text.data());
#endif
}

}  // namespace pelvane::convert_internal
