// base64 buffer forms beside memcpy of the same bytes (the floor) and
// OpenSSL's block codec (a peer), and the string and stream forms beside the
// buffer forms on the same data: throughput is counted in raw (decoded)
// bytes for every direction. Outputs go into buffers kept across
// iterations where the API allows it.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "pelvane/encoding/base64.h"
#include "ratio.h"

namespace {

// Seeding with the size gives every benchmark of one size the same bytes on every run, so a
// subject and its baseline work on identical input; each byte is the low 8 bits of one mt19937
// output.
std::vector<unsigned char> Data(std::size_t n) {
  std::mt19937 rng(static_cast<unsigned>(n));
  std::vector<unsigned char> data(n);
  for (auto& b : data) b = static_cast<unsigned char>(rng());
  return data;
}

void BM_Base64Encode(benchmark::State& state) {
  const auto data = Data(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    // This form returns a fresh string, so each iteration's time includes allocating it.
    std::string text = base64::encode(data);
    benchmark::DoNotOptimize(text.data());
  }
  // Throughput counts raw input bytes in every benchmark here, so MB/s figures line up with memcpy
  // and with decode of the same size.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_OpenSSLEncodeBlock(benchmark::State& state) {
  const auto data = Data(static_cast<std::size_t>(state.range(0)));
  // Encoded length with padding plus one byte for the NUL that EVP_EncodeBlock writes; for 64
  // bytes, (64 + 2) / 3 * 4 = 88, so 89.
  std::vector<unsigned char> text((data.size() + 2) / 3 * 4 + 1);
  EVP_EncodeBlock(text.data(), data.data(), static_cast<int>(data.size()));
  // Checked once before timing, leaving out the NUL, so a ratio is only reported when both codecs
  // produce the same text.
  if (std::string(text.begin(), text.end() - 1) != base64::encode(data)) {
    state.SkipWithError("base64::encode differs from OpenSSL");
    return;
  }
  for (auto _ : state) {
    // Writes into the same buffer each iteration, so no allocation is timed.
    EVP_EncodeBlock(text.data(), data.data(), static_cast<int>(data.size()));
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Base64Decode(benchmark::State& state) {
  const auto data = Data(static_cast<std::size_t>(state.range(0)));
  // The text is encoded once outside the timed loop; only decoding is measured.
  const std::string text = base64::encode(data);
  if (base64::decode(text) != data) {
    state.SkipWithError("base64::decode does not give the data back");
    return;
  }
  for (auto _ : state) {
    // The buffer form returns a new vector each iteration, so allocation is part of the time.
    std::vector<unsigned char> bytes = base64::decode(text);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_OpenSSLDecodeBlock(benchmark::State& state) {
  const auto data = Data(static_cast<std::size_t>(state.range(0)));
  const std::string text = base64::encode(data);
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  std::vector<unsigned char> bytes(text.size() / 4 * 3);
  // Sized for whole 4-character groups, 3 bytes each: 88 characters give 66 bytes for 64 bytes of
  // data, so the comparison looks only at the first data.size() bytes.
  const int n = EVP_DecodeBlock(bytes.data(), in, static_cast<int>(text.size()));
  // OpenSSL keeps the padding's zero bytes.
  if (n < 0 || !std::equal(data.begin(), data.end(), bytes.begin())) {
    state.SkipWithError("OpenSSL does not give the data back");
    return;
  }
  for (auto _ : state) {
    // The return value was checked once above and is ignored inside the loop.
    EVP_DecodeBlock(bytes.data(), in, static_cast<int>(text.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The physical limit: copying the raw bytes.
void BM_Base64Memcpy(benchmark::State& state) {
  const auto data = Data(static_cast<std::size_t>(state.range(0)));
  // Allocated once, so each iteration times only the copy.
  std::vector<unsigned char> copy(data.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), data.data(), data.size());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The string forms with their line breaks, into a string kept across
// iterations.
void BM_Base64StringEncode(benchmark::State& state) {
  const auto data = Data(static_cast<std::size_t>(state.range(0)));
  // The string form takes a std::string, so the bytes are copied into one before timing starts.
  const std::string input(data.begin(), data.end());
  std::string text;
  for (auto _ : state) {
    base64::encode(input, text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Base64StringDecode(benchmark::State& state) {
  const auto data = Data(static_cast<std::size_t>(state.range(0)));
  std::string text;
  base64::encode(std::string(data.begin(), data.end()), text);
  std::string bytes;
  // The round trip is verified once, so a broken string form skips rather than reporting a ratio.
  if (!base64::decode(text, bytes) ||
      bytes != std::string(data.begin(), data.end())) {
    state.SkipWithError("the string forms do not give the data back");
    return;
  }
  for (auto _ : state) {
    base64::decode(text, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// An output stream buffer that appends to a string kept across iterations.
class StringSink : public std::streambuf {
 public:
  // Public so each benchmark can clear it between iterations and read the result.
  std::string text;

 protected:
  // No put area is ever set, so every single character reaches this override; eof appends nothing,
  // and not_eof keeps the stream from entering a failed state.
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      text.push_back(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
  }
  // Bulk writes append all n characters and report all of them written.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text.append(s, static_cast<std::size_t>(n));
    return n;
  }
};

void BM_Base64StreamEncode(benchmark::State& state) {
  const auto data = Data(static_cast<std::size_t>(state.range(0)));
  std::istringstream input(std::string(data.begin(), data.end()));
  StringSink sink;
  std::ostream output(&sink);
  for (auto _ : state) {
    // Cleared each iteration so the string keeps its capacity without growing across iterations.
    sink.text.clear();
    base64::encode(input, output);
    benchmark::DoNotOptimize(sink.text.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Base64StreamDecode(benchmark::State& state) {
  const auto data = Data(static_cast<std::size_t>(state.range(0)));
  std::string text;
  base64::encode(std::string(data.begin(), data.end()), text);
  std::istringstream input(text);
  StringSink sink;
  std::ostream output(&sink);
  if (!base64::decode(input, output) ||
      sink.text != std::string(data.begin(), data.end())) {
    state.SkipWithError("the stream forms do not give the data back");
    return;
  }
  for (auto _ : state) {
    sink.text.clear();
    base64::decode(input, output);
    benchmark::DoNotOptimize(sink.text.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Expands to three arguments, 64, 4096 and 1048576 bytes; these become the run name suffixes that
// the ratios below refer to, such as BM_Base64Encode/1048576.
#define PELVANE_BASE64_SIZES Arg(64)->Arg(4096)->Arg(1 << 20)
BENCHMARK(BM_Base64Encode)->PELVANE_BASE64_SIZES;
BENCHMARK(BM_OpenSSLEncodeBlock)->PELVANE_BASE64_SIZES;
BENCHMARK(BM_Base64Decode)->PELVANE_BASE64_SIZES;
BENCHMARK(BM_OpenSSLDecodeBlock)->PELVANE_BASE64_SIZES;
BENCHMARK(BM_Base64Memcpy)->PELVANE_BASE64_SIZES;
// The string and stream forms run only at 1 MiB, the one size their ratios compare.
BENCHMARK(BM_Base64StringEncode)->Arg(1 << 20);
BENCHMARK(BM_Base64StringDecode)->Arg(1 << 20);
BENCHMARK(BM_Base64StreamEncode)->Arg(1 << 20);
BENCHMARK(BM_Base64StreamDecode)->Arg(1 << 20);

// A target of 0 prints the ratio without counting it as a target.
PELVANE_RATIO("base64 encode 64 B vs OpenSSL", "BM_Base64Encode/64",
              "BM_OpenSSLEncodeBlock/64", 0);
PELVANE_RATIO("base64 encode 4 KiB vs OpenSSL", "BM_Base64Encode/4096",
              "BM_OpenSSLEncodeBlock/4096", 1.0);
PELVANE_RATIO("base64 encode 1 MiB vs OpenSSL", "BM_Base64Encode/1048576",
              "BM_OpenSSLEncodeBlock/1048576", 1.0);
PELVANE_RATIO("base64 decode 64 B vs OpenSSL", "BM_Base64Decode/64",
              "BM_OpenSSLDecodeBlock/64", 0);
PELVANE_RATIO("base64 decode 4 KiB vs OpenSSL", "BM_Base64Decode/4096",
              "BM_OpenSSLDecodeBlock/4096", 1.0);
PELVANE_RATIO("base64 decode 1 MiB vs OpenSSL", "BM_Base64Decode/1048576",
              "BM_OpenSSLDecodeBlock/1048576", 1.0);
// The ratio is the subject's time per iteration over the baseline's; the target is missed when it
// exceeds 14.0, for example 15 µs of encoding against 1 µs of copying.
PELVANE_RATIO("base64 encode 4 KiB vs memcpy", "BM_Base64Encode/4096",
              "BM_Base64Memcpy/4096", 14.0);
PELVANE_RATIO("base64 encode 1 MiB vs memcpy", "BM_Base64Encode/1048576",
              "BM_Base64Memcpy/1048576", 3.75);
PELVANE_RATIO("base64 decode 4 KiB vs memcpy", "BM_Base64Decode/4096",
              "BM_Base64Memcpy/4096", 18.0);
PELVANE_RATIO("base64 decode 1 MiB vs memcpy", "BM_Base64Decode/1048576",
              "BM_Base64Memcpy/1048576", 4.75);
PELVANE_RATIO("base64 string encode 1 MiB vs buffer encode",
              "BM_Base64StringEncode/1048576", "BM_Base64Encode/1048576", 2.0);
PELVANE_RATIO("base64 string decode 1 MiB vs buffer decode",
              "BM_Base64StringDecode/1048576", "BM_Base64Decode/1048576", 2.0);
PELVANE_RATIO("base64 stream encode 1 MiB vs buffer encode",
              "BM_Base64StreamEncode/1048576", "BM_Base64Encode/1048576", 2.0);
PELVANE_RATIO("base64 stream decode 1 MiB vs buffer decode",
              "BM_Base64StreamDecode/1048576", "BM_Base64Decode/1048576", 2.0);

}  // namespace
