// The string forms of base64. The encoder writes the stream encoder's text,
// line breaks included, through the block kernels in one pass. The decoder
// passes over characters and writes its bytes at places of its own, not at
// the stream decoder's (see base64.h); a run of whole groups of alphabet
// characters reads the same under its rules as under any other, so such
// runs go through the block kernel and only the groups around anything
// unusual take the rules one character at a time. So do whole lines of
// the encoder's text, since their CR LF falls between groups.
#include <cstddef>
#include <string>

#include "pelvane/encoding/base64.h"
#include "pelvane/encoding/base64_rules.h"
#include "pelvane/platform/base64_kernels.h"

namespace base64 {

namespace kernels = pelvane::platform::base64_kernels;

bool encode(const std::string& input, std::string& output) {
  if (input.empty()) return false;
  // The output is emptied before the input is read.
  if (&input == &output) {
    const std::string copy = input;
    return encode(copy, output);
  }
  const std::size_t n = input.size();
  output.clear();
  output.resize(kernels::LinesLength(n));
  kernels::EncodeLines(reinterpret_cast<const unsigned char*>(input.data()), n,
                       output.data());
  return true;
}

bool decode(const std::string& input, std::string& output) {
  if (&input == &output) {
    const std::string copy = input;
    return decode(copy, output);
  }
  const std::size_t n = input.size();
  const auto* in = reinterpret_cast<const unsigned char*>(input.data());
  // Every byte written takes a character of its own, so the text's length
  // bounds the result; it is cut to what was written before returning.
  output.clear();
  output.resize(n / 4 * 3 + 3);
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  std::size_t written = 0;
  std::size_t p = 0;
  // Passes over what is not accepted; true when the text goes on after it.
  auto more = [&] {
    while (p < n && !rules::IsAccepted(in[p])) ++p;
    return p < n;
  };
  auto finish = [&](bool result) {
    output.resize(written);
    return result;
  };

  for (;;) {
    // Line breaks between groups are passed over like any other, so the
    // string encoder's own output reads back.
    if (!more()) return finish(true);
    const std::size_t lines =
        kernels::DecodeLines(in + p, n - p, (n - p) / 62, out + written);
    p += 62 * lines;
    written += 45 * lines;
    if (lines != 0) continue;
    const std::size_t clean =
        kernels::DecodeGroups(in + p, (n - p) / 4, out + written);
    p += 4 * clean;
    written += 3 * clean;
    if (clean != 0) continue;

    const unsigned a = rules::ValueOf(in[p++]);
    if (!more()) return finish(false);
    const unsigned b = rules::ValueOf(in[p++]);
    // Each byte is written only once an accepted character follows the
    // characters it comes from.
    if (!more()) return finish(false);
    out[written++] = rules::Byte1(a, b);

    const unsigned char third = in[p++];
    if (!more()) return finish(false);
    if (third == rules::kPad) return finish(true);
    const unsigned c = rules::ValueOf(third);
    out[written++] = rules::Byte2(b, c);

    const unsigned char fourth = in[p];
    if (fourth == rules::kPad) return finish(true);
    out[written++] = rules::Byte3(c, rules::ValueOf(fourth));
    ++p;
  }
}

}  // namespace base64
