/*
 * Converts between ANSI or UTF-8 bytes and UTF-16 text through the Windows code-page calls.
 * Widening converts the whole NUL-terminated text in one measured call. Narrowing walks the UTF-16
 * in pieces, measuring each one and then filling it onto the end of the result.
 */
#include <algorithm>

#include "pelvane/convert/convert.h"
#include "pelvane/convert/string_storage.h"
#include "pelvane/convert/wide_pieces.h"
#include "pelvane/platform/code_pages.h"

namespace pelvane::convert_internal {
namespace {

bool IsLeadSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrailSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Measures, then converts into a string of the measured size, which the
// conversion fills in full (the count includes the terminating NUL). A measurement of
// 0 means failure and gives the empty string.
std::wstring Widen(UINT code_page, const std::string& text) {
  std::wstring result;
  const int count = MultiByteToWideChar(code_page, 0, text.c_str(), -1, nullptr, 0);
  if (count == 0) return result;
  ResizeForOverwrite(result, static_cast<std::size_t>(count), [&](wchar_t* data) {
    MultiByteToWideChar(code_page, 0, text.c_str(), -1, data, count);
  });
  return result;
}

}  // namespace

// A piece holds at most max_piece units. A piece that would end on a lead surrogate followed by
// its trail is cut one unit shorter, so the pair moves to the next piece and converts whole. Units
// are passed with an explicit length, so embedded NULs convert and no terminator is written.
std::string NarrowInPieces(UINT code_page, std::wstring_view unicode, std::size_t max_piece) {
  std::string result;
  while (!unicode.empty()) {
    std::size_t piece = std::min(unicode.size(), max_piece);
    if (piece < unicode.size() && IsLeadSurrogate(unicode[piece - 1]) &&
        IsTrailSurrogate(unicode[piece])) {
      --piece;
    }
    const int length = static_cast<int>(piece);
    const int count =
        WideCharToMultiByte(code_page, 0, unicode.data(), length, nullptr, 0, nullptr, nullptr);
    // A failed measurement of any piece drops everything converted so far, and the result is
    // empty.
    if (count == 0) return std::string();
    const std::size_t at = result.size();
    ResizeForOverwrite(result, at + static_cast<std::size_t>(count), [&](char* data) {
      WideCharToMultiByte(code_page, 0, unicode.data(), length, data + at, count, nullptr,
                          nullptr);
    });
    unicode.remove_prefix(piece);
  }
  return result;
}

}  // namespace pelvane::convert_internal

using pelvane::convert_internal::NarrowInPieces;
using pelvane::convert_internal::Widen;

// CP_ACP is the system's active ANSI code page.
std::wstring Convert::ansi_to_utf16(const std::string& ansi) { return Widen(CP_ACP, ansi); }

std::wstring Convert::ansi_to_unicode(const std::string& ansi) { return ansi_to_utf16(ansi); }

std::wstring Convert::utf8_to_unicode(const std::string& utf8) { return Widen(CP_UTF8, utf8); }

std::string Convert::unicode_to_utf8(const std::wstring& unicode) {
  return NarrowInPieces(CP_UTF8, unicode);
}

std::string Convert::unicode_to_ansi(const std::wstring& unicode) {
  return NarrowInPieces(CP_ACP, unicode);
}
