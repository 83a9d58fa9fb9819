// Narrowing UTF-16 text of any length through WideCharToMultiByte, whose
// lengths are ints.
//
// Internal to convert/. Text longer than one call can take goes through in
// pieces of at most `max_piece` units, each cut between code points (never
// inside a surrogate pair), so the result is what one call on the whole text
// would give. Text of up to `max_piece` units takes exactly one measuring
// call and one converting call.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "pelvane/platform/windows_types.h"

namespace pelvane::convert_internal {

// The largest piece: with at most 3 bytes per unit in UTF-8 (4 per pair), the
// bytes of a piece always fit an int.
inline constexpr std::size_t kMaxWidePiece = 0x7FFFFFFF / 3;

// The bytes of `unicode` in `code_page`; empty for empty text, and empty when
// the conversion fails (an unknown code page). `max_piece` is at least 2.
std::string NarrowInPieces(UINT code_page, std::wstring_view unicode,
                           std::size_t max_piece = kMaxWidePiece);

}  // namespace pelvane::convert_internal
