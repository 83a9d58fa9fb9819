// Decoding and encoding a decimal128 through the working number, against
// the same decNumber calls made directly.
#include <benchmark/benchmark.h>

#include <array>

#include "pelvane/decimal/dpd_codec.h"
#include "pelvane/decimal/interchange.h"
#include "ratio.h"

namespace {

using std::decimal::_DecNumber;
using std::decimal::decimal128;
namespace codec = ::pelvane::decimal_internal;

// A mix of coefficient lengths, signs and exponents, as stored.
std::array<decimal128, 4> Samples() {
  // Each row holds the 16 stored bytes of one decimal128, loaded as-is by _BitwiseInitialize with
  // no parsing. The comment above each row names its value.
  const unsigned char encodings[4][16] = {
      // 1234567890123456789012345678901234
      {0x34, 0x35, 0x82, 0x77, 0x71, 0x12, 0x3c, 0x6f, 0xe5, 0x28, 0x1e, 0x9c,
       0x4b, 0x13, 0x08, 0x26},
      // -7.50
      {0xd0, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x07, 0xa2},
      // 123.45
      {0xc5, 0x49, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x07, 0x22},
      // 9.999999999999999999999999999999999E+6144
      {0xff, 0xfc, 0xf3, 0xcf, 0x3f, 0xff, 0xfc, 0xf3, 0xcf, 0x3f, 0xff, 0xfc,
       0xf3, 0xcf, 0xff, 0x77},
  };
  std::array<decimal128, 4> samples;
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i]._BitwiseInitialize(encodings[i]);
  }
  return samples;
}

void BM_Decode128_WorkingNumber(benchmark::State& state) {
  const std::array<decimal128, 4> samples = Samples();
  size_t i = 0;
  for (auto _ : state) {
    // `i++ & 3` cycles 0, 1, 2, 3 over the four samples, a cheap modulo, so both decode rows
    // rotate the same values at the same cost.
    _DecNumber number(samples[i++ & 3]);
    benchmark::DoNotOptimize(number);
  }
}
BENCHMARK(BM_Decode128_WorkingNumber);

void BM_Decode128_DecNumber(benchmark::State& state) {
  const std::array<decimal128, 4> samples = Samples();
  size_t i = 0;
  for (auto _ : state) {
    decNumber number;
    // The baseline decodes the same bytes straight into a plain decNumber, skipping the
    // working-number wrapper.
    codec::DpdToNumber128(samples[i++ & 3]._Bytes, &number);
    benchmark::DoNotOptimize(number);
  }
}
BENCHMARK(BM_Decode128_DecNumber);

// Decoding happens before the timed loop, so the encode rows time only encoding from identical
// working numbers.
std::array<_DecNumber, 4> DecodedSamples() {
  const std::array<decimal128, 4> samples = Samples();
  return {_DecNumber(samples[0]), _DecNumber(samples[1]),
          _DecNumber(samples[2]), _DecNumber(samples[3])};
}

void BM_Encode128_WorkingNumber(benchmark::State& state) {
  const std::array<_DecNumber, 4> numbers = DecodedSamples();
  size_t i = 0;
  for (auto _ : state) {
    decimal128 value(numbers[i++ & 3]);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_Encode128_WorkingNumber);

void BM_Encode128_DecNumber(benchmark::State& state) {
  const std::array<_DecNumber, 4> numbers = DecodedSamples();
  size_t i = 0;
  for (auto _ : state) {
    decContext context;
    // The context is set up inside the timed loop, so its cost counts toward the baseline, as in
    // EncodeDecimal128Directly. Half-up rounding matches the context the working-number path
    // encodes under.
    decContextDefault(&context, DEC_INIT_DECIMAL128);
    context.round = DEC_ROUND_HALF_UP;
    unsigned char bytes[16];
    codec::DpdFromNumber128(bytes, &numbers[i++ & 3], &context);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_Encode128_DecNumber);

// The working-number path may take at most 1.2 times as long as the direct decNumber call; the
// encode ratio below holds to the same limit.
PELVANE_RATIO("decimal128 decode via _DecNumber vs decNumber",
              "BM_Decode128_WorkingNumber", "BM_Decode128_DecNumber", 1.2);
PELVANE_RATIO("decimal128 encode via _DecNumber vs decNumber",
              "BM_Encode128_WorkingNumber", "BM_Encode128_DecNumber", 1.2);

}  // namespace
