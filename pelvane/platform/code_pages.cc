#include "pelvane/platform/code_pages.h"

#include <climits>
#include <cstddef>
#include <optional>
#include <string_view>

#include "pelvane/platform/charset_codec.h"

namespace {

using pelvane::platform::Charset;

std::optional<Charset> CharsetOf(UINT code_page) {
  switch (code_page) {
    case CP_ACP:
    case 1252:
      return Charset::kWindows1252;
    case CP_UTF8:
      return Charset::kUtf8;
    default:
      return std::nullopt;
  }
}

// The input that a length argument designates; nullopt for a length that is
// neither -1 nor positive.
template <typename Char>
std::optional<std::basic_string_view<Char>> InputOf(const Char* text, int length) {
  if (text == nullptr || length == 0 || length < -1) return std::nullopt;
  if (length > 0) return std::basic_string_view<Char>(text, static_cast<std::size_t>(length));
  // -1: up to the first NUL, and the NUL with it.
  return std::basic_string_view<Char>(text, std::char_traits<Char>::length(text) + 1);
}

// Checks the output arguments against the needed size; returns what the call
// returns when it must not convert, or nullopt when it should.
std::optional<int> MeasureOnlyOrFail(std::size_t needed, const void* output, int output_size) {
  if (needed > static_cast<std::size_t>(INT_MAX) || output_size < 0) return 0;
  if (output_size == 0) return static_cast<int>(needed);
  if (output == nullptr || static_cast<std::size_t>(output_size) < needed) return 0;
  return std::nullopt;
}

}  // namespace

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
  const std::optional<Charset> charset = CharsetOf(CodePage);
  const auto input = InputOf(lpMultiByteStr, cbMultiByte);
  if (!charset || dwFlags != 0 || !input) return 0;
  const std::size_t needed = DecodedLength(*charset, *input);
  if (auto early = MeasureOnlyOrFail(needed, lpWideCharStr, cchWideChar)) return *early;
  Decode(*charset, *input, lpWideCharStr);
  return static_cast<int>(needed);
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar,
                        LPBOOL lpUsedDefaultChar) {
  const std::optional<Charset> charset = CharsetOf(CodePage);
  const auto input = InputOf(lpWideCharStr, cchWideChar);
  if (!charset || dwFlags != 0 || !input || lpDefaultChar != nullptr ||
      lpUsedDefaultChar != nullptr) {
    return 0;
  }
  const std::size_t needed = EncodedLength(*charset, *input);
  if (auto early = MeasureOnlyOrFail(needed, lpMultiByteStr, cbMultiByte)) return *early;
  Encode(*charset, *input, lpMultiByteStr);
  return static_cast<int>(needed);
}
