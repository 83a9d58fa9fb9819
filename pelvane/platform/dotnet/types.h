// The managed runtime's primitive value types, with their fixed widths.
#pragma once

#include <cstdint>

namespace System {

using Byte = std::uint8_t;
using Int32 = std::int32_t;
using Int64 = std::int64_t;
// One UTF-16 code unit; a string of them may hold unpaired surrogates.
using Char = char16_t;

}  // namespace System
