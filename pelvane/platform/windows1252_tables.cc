#include "pelvane/platform/windows1252_tables.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <memory>
#include <stdexcept>

namespace pelvane::platform {
namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

}  // namespace

// Reads the code page's 256 mappings from ICU's converter once. The
// converter maps every byte to exactly one BMP code point, and no two bytes
// to the same one, so the two tables say all that the converter would.
const Windows1252Tables& Windows1252() {
  static const std::unique_ptr<const Windows1252Tables> tables = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open("windows-1252", &status));
    if (U_FAILURE(status)) {
      throw std::runtime_error("ICU has no windows-1252 converter");
    }
    auto t = std::make_unique<Windows1252Tables>();
    t->from_unicode.fill('?');
    for (int byte = 0; byte < 256; ++byte) {
      const char in = static_cast<char>(byte);
      UChar out[4];
      status = U_ZERO_ERROR;
      const int32_t n = ucnv_toUChars(converter.get(), out, 4, &in, 1, &status);
      // The fast paths take ASCII, and 0xA0 to 0xFF, to map to themselves
      // and every byte to one BMP code point.
      if (U_FAILURE(status) || n != 1 || U16_IS_SURROGATE(out[0]) ||
          ((byte < 0x80 || byte >= 0xA0) && out[0] != byte)) {
        throw std::runtime_error("ICU's windows-1252 converter is not the expected code page");
      }
      t->to_unicode[byte] = out[0];
      t->from_unicode[out[0]] = static_cast<unsigned char>(byte);
    }
    return std::unique_ptr<const Windows1252Tables>(std::move(t));
  }();
  return *tables;
}

}  // namespace pelvane::platform
