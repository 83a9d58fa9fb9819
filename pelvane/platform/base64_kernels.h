// Base64's block kernels: whole groups of bytes to characters, and groups
// of four alphabet characters back to bytes. The library's base64 forms and
// the runtime's Convert.FromBase64 stand-in both run their clean stretches
// through them; each keeps its own rules for everything else. Each kernel
// picks the widest instruction set the machine offers (SSE2, AVX2, AVX-512)
// through the SIMD dispatch, and reads and writes nothing outside the groups
// it is given. Anything unusual (a character outside the alphabet, '=' among
// them) stops the decoder before its group, for the caller's exact rules.
// Internal; not installed.
#pragma once

#include <cstddef>

namespace pelvane::platform::base64_kernels {

// Encodes `groups` complete groups: 3 * groups bytes of `in` into
// 4 * groups characters at `out`.
void EncodeGroups(const unsigned char* in, std::size_t groups, char* out);

// The text of n bytes, padding included: 4 * ceil(n / 3) characters.
void EncodeText(const unsigned char* in, std::size_t n, char* out);

// The text of n bytes with CR LF after every 15th complete group (every
// 45 bytes of input), as the stream and string encoders write it; returns
// its length, LinesLength(n).
std::size_t EncodeLines(const unsigned char* in, std::size_t n, char* out);
constexpr std::size_t LinesLength(std::size_t n) {
  return (n + 2) / 3 * 4 + n / 45 * 2;
}

// Decodes up to `groups` groups of four characters at `in`, 3 bytes each to
// `out`, and stops before the first group that holds a character outside
// the alphabet. Returns the number of groups decoded.
std::size_t DecodeGroups(const unsigned char* in, std::size_t groups,
                         unsigned char* out);

// Decodes up to `lines` lines of the encoders' text from the n characters
// at `in`: each 60 alphabet characters and CR LF, 45 bytes to `out`; stops
// at the first line that is anything else. Returns the number of lines.
// Under the stream and string decoders' rules such a line, taken at a
// group's start, gives exactly these bytes.
std::size_t DecodeLines(const unsigned char* in, std::size_t n,
                        std::size_t lines, unsigned char* out);

}  // namespace pelvane::platform::base64_kernels
