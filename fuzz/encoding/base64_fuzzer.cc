// Base64 in its three families. The input is taken both as data to encode
// and as text to decode.
//  - Buffer forms: the fast codec against the slow reference, byte for byte
//    or the same exception with the same text, under every SIMD target;
//    decode(encode(x)) == x.
//  - Stream and string forms: the encoders write the buffer text with CR LF
//    after every full line of 60 characters not ending in padding; both
//    decoders read their encoder's text back; a byte they do not accept
//    changes nothing where it stands; the string decoder never writes more
//    than the stream decoder; one string as input and output gives what two
//    strings give.
// Every form runs under each SIMD target.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "pelvane/encoding/base64.h"
#include "pelvane/encoding/base64_reference.h"
#include "pelvane/encoding/base64_rules.h"

namespace {

using pelvane_fuzz::Hex;

struct Outcome {
  std::vector<unsigned char> bytes;
  bool thrown = false;
  std::string what;
  bool operator==(const Outcome&) const = default;
};

template <typename Decoder>
Outcome Run(Decoder&& decoder, const std::string& text) {
  Outcome outcome;
  try {
    outcome.bytes = decoder(text);
  } catch (const std::out_of_range& e) {
    outcome.thrown = true;
    outcome.what = e.what();
  }
  return outcome;
}

// The stream and string encoders' text: the buffer text cut into lines of
// 60 characters, each full line followed by CR LF unless it ends in '='.
std::string WithLineBreaks(const std::string& flat) {
  std::string text;
  for (std::size_t i = 0; i < flat.size(); i += 60) {
    const std::string line = flat.substr(i, 60);
    text += line;
    if (line.size() == 60 && line.back() != '=') text += "\r\n";
  }
  return text;
}

std::string Accepted(const std::string& text) {
  std::string kept;
  for (const char c : text) {
    if (base64::rules::IsAccepted(static_cast<unsigned char>(c))) kept += c;
  }
  return kept;
}

struct Decoded {
  std::string bytes;
  bool ok;
};

Decoded StreamDecode(const std::string& text) {
  std::istringstream input(text);
  std::ostringstream output;
  const bool ok = base64::decode(input, output);
  return {output.str(), ok};
}

Decoded StringDecode(const std::string& text) {
  std::string output = "stale";
  const bool ok = base64::decode(text, output);
  return {output, ok};
}

void CheckBufferForms(const std::vector<unsigned char>& data, const std::string& text) {
  const std::string encoded = base64::encode(data);
  FUZZ_CHECK(encoded == base64::reference::encode(data), Hex(data.data(), data.size()));
  FUZZ_CHECK(encoded.size() == (data.size() + 2) / 3 * 4, Hex(encoded));
  FUZZ_CHECK(base64::decode(encoded) == data, Hex(encoded));

  const Outcome fast = Run([](const std::string& t) { return base64::decode(t); }, text);
  const Outcome slow =
      Run([](const std::string& t) { return base64::reference::decode(t); }, text);
  FUZZ_CHECK(fast == slow, Hex(text));
  FUZZ_CHECK(!fast.thrown || fast.what == "invalid vector subscript", fast.what);
  const Outcome shared = Run(
      [](const std::string& t) {
        const auto result = base64::decode_shared(t);
        FUZZ_CHECK(result != nullptr, Hex(t));
        return *result;
      },
      text);
  FUZZ_CHECK(shared == fast, Hex(text));
}

void CheckStreamAndStringForms(const std::string& data) {
  const std::string expected =
      WithLineBreaks(base64::encode(std::vector<unsigned char>(data.begin(), data.end())));

  std::istringstream input(data);
  input.seekg(static_cast<std::streamoff>(data.size() / 2));  // read from the start regardless
  std::ostringstream output;
  output << "prefix";
  FUZZ_CHECK(base64::encode(input, output), Hex(data));
  FUZZ_CHECK(output.str() == "prefix" + expected, Hex(data));

  std::string text = "stale";
  const bool encoded = base64::encode(data, text);
  FUZZ_CHECK(encoded == !data.empty(), Hex(data));
  FUZZ_CHECK(text == (data.empty() ? "stale" : expected), Hex(data));
  std::string same = data;
  FUZZ_CHECK(base64::encode(same, same) == encoded, Hex(data));
  FUZZ_CHECK(same == (data.empty() ? data : expected), Hex(data));

  const Decoded back_stream = StreamDecode(expected);
  FUZZ_CHECK(back_stream.ok && back_stream.bytes == data, Hex(expected));
  const Decoded back_string = StringDecode(expected);
  FUZZ_CHECK(back_string.ok && back_string.bytes == data, Hex(expected));
}

void CheckDecoders(const std::string& text) {
  const Decoded stream = StreamDecode(text);
  const Decoded string = StringDecode(text);
  const std::string kept = Accepted(text);
  const Decoded stream_kept = StreamDecode(kept);
  const Decoded string_kept = StringDecode(kept);
  FUZZ_CHECK(stream.bytes == stream_kept.bytes && stream.ok == stream_kept.ok, Hex(text));
  FUZZ_CHECK(string.bytes == string_kept.bytes && string.ok == string_kept.ok, Hex(text));
  FUZZ_CHECK(stream.bytes.compare(0, string.bytes.size(), string.bytes) == 0, Hex(text));
  if (string.ok) FUZZ_CHECK(stream.ok && stream.bytes == string.bytes, Hex(text));

  std::string same = text;
  const bool ok = base64::decode(same, same);
  FUZZ_CHECK(ok == string.ok && same == string.bytes, Hex(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<unsigned char> bytes(data, data + size);
  pelvane_fuzz::ForEachSimdTarget([&](pelvane::simd::Target) {
    CheckBufferForms(bytes, text);
    CheckStreamAndStringForms(text);
    CheckDecoders(text);
  });
  return 0;
}
