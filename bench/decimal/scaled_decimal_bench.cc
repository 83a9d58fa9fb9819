// The 128-bit coefficient conversions against the decNumber call at their
// core: `make_decimal128` against encoding the same value as a decimal128
// directly, `_ToDECIMAL` against decoding it directly. Each row runs over
// 256 values whose coefficients have the row's number of digits, with every
// scale from 0 to 255 and both signs. The bit-by-bit reference forms are
// timed beside them, for the record.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <stdexcept>

#include "decimal/decimal128_baselines.h"
#include "pelvane/decimal/scaled_decimal.h"
#include "pelvane/decimal/scaled_decimal_reference.h"
#include "ratio.h"

namespace {

using std::decimal::_DecNumber;
using std::decimal::_ToDECIMAL;
using std::decimal::decimal128;
using std::decimal::make_decimal128;
namespace reference = ::pelvane::decimal_internal::reference;

using u128 = unsigned __int128;

constexpr std::size_t kSampleCount = 256;

struct Sample {
  long long high;
  unsigned long long low;
  int exponent;
  bool sign;
};

using Samples = std::array<Sample, kSampleCount>;

u128 Pow10(int n) {
  u128 value = 1;
  while (n-- > 0) value *= 10;
  return value;
}

// Coefficients of exactly `digits` digits, below 2^96 for 29 digits (every
// larger one is out of the managed decimal's reach), and for 34 anything
// from 10^33 to 2^128 - 1 (34 to 39 digits, rounded by the encoding).
Samples MakeSamples(int digits) {
  u128 low_bound = Pow10(digits - 1);
  u128 high_bound = Pow10(digits);
  if (digits == 29) high_bound = u128{1} << 96;
  if (digits == 34) high_bound = ~u128{0};
  if (digits == 1) low_bound = 0;
  std::mt19937_64 rng(static_cast<unsigned>(digits));
  Samples samples;
  for (std::size_t i = 0; i < kSampleCount; ++i) {
    const u128 random = (u128{rng()} << 64) | rng();
    const u128 coefficient = low_bound + random % (high_bound - low_bound);
    samples[i] = {static_cast<long long>(coefficient >> 64),
                  static_cast<unsigned long long>(coefficient),
                  -static_cast<int>(i), (rng() & 1) != 0};
  }
  return samples;
}

std::array<decimal128, kSampleCount> Encoded(const Samples& samples) {
  std::array<decimal128, kSampleCount> values;
  for (std::size_t i = 0; i < kSampleCount; ++i) {
    const Sample& s = samples[i];
    values[i] = reference::make_decimal128(s.high, s.low, s.exponent, s.sign);
  }
  return values;
}

std::array<_DecNumber, kSampleCount> Decoded(const Samples& samples) {
  const std::array<decimal128, kSampleCount> values = Encoded(samples);
  std::array<_DecNumber, kSampleCount> numbers;
  for (std::size_t i = 0; i < kSampleCount; ++i) {
    numbers[i] = _DecNumber(values[i]);
  }
  return numbers;
}

void BM_MakeDecimal128(benchmark::State& state) {
  const Samples samples = MakeSamples(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = samples[i++ % kSampleCount];
    decimal128 value = make_decimal128(s.high, s.low, s.exponent, s.sign);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_MakeDecimal128)->Arg(1)->Arg(19)->Arg(29)->Arg(34);

void BM_MakeDecimal128_Reference(benchmark::State& state) {
  const Samples samples = MakeSamples(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = samples[i++ % kSampleCount];
    decimal128 value =
        reference::make_decimal128(s.high, s.low, s.exponent, s.sign);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_MakeDecimal128_Reference)->Arg(1)->Arg(19)->Arg(29)->Arg(34);

// The encoding of the same values by decNumber alone, from working numbers
// made beforehand, under the decimal128 context of make_decimal128.
void BM_DecNumberEncode128(benchmark::State& state) {
  const Samples samples = MakeSamples(static_cast<int>(state.range(0)));
  std::array<_DecNumber, kSampleCount> numbers;
  for (std::size_t i = 0; i < kSampleCount; ++i) {
    const Sample& s = samples[i];
    numbers[i] = _DecNumber(s.high, s.low, s.exponent, s.sign);
  }
  pelvane_bench::EncodeDecimal128Directly(state, numbers.data(), kSampleCount);
}
BENCHMARK(BM_DecNumberEncode128)->Arg(1)->Arg(19)->Arg(29)->Arg(34);

struct Parts {
  unsigned long high = 0;
  unsigned long long low = 0;
  unsigned char scale = 0;
  unsigned char sign = 0;
};

// 34 digits lie beyond 96 bits: every call of that row throws "bitset
// overflow", so it times the exception.
template <class Convert>
void RunToDECIMAL(benchmark::State& state, Convert convert) {
  const std::array<_DecNumber, kSampleCount> numbers =
      Decoded(MakeSamples(static_cast<int>(state.range(0))));
  std::size_t i = 0;
  for (auto _ : state) {
    Parts parts;
    try {
      convert(parts.high, parts.low, parts.scale, parts.sign,
              numbers[i++ % kSampleCount]);
    } catch (const std::overflow_error&) {
    }
    benchmark::DoNotOptimize(parts);
  }
}

void BM_ToDECIMAL(benchmark::State& state) { RunToDECIMAL(state, _ToDECIMAL); }
BENCHMARK(BM_ToDECIMAL)->Arg(1)->Arg(19)->Arg(29)->Arg(34);

void BM_ToDECIMAL_Reference(benchmark::State& state) {
  RunToDECIMAL(state, reference::ToDECIMAL);
}
BENCHMARK(BM_ToDECIMAL_Reference)->Arg(1)->Arg(19)->Arg(29)->Arg(34);

// The decoding of the same values by decNumber alone.
void BM_DecNumberDecode128(benchmark::State& state) {
  const std::array<decimal128, kSampleCount> values =
      Encoded(MakeSamples(static_cast<int>(state.range(0))));
  pelvane_bench::DecodeDecimal128Directly(state, values.data(), kSampleCount);
}
BENCHMARK(BM_DecNumberDecode128)->Arg(1)->Arg(19)->Arg(29)->Arg(34);

PELVANE_RATIO("make_decimal128, 1-digit coefficients vs decNumber encode",
              "BM_MakeDecimal128/1", "BM_DecNumberEncode128/1", 3.0);
PELVANE_RATIO("make_decimal128, 19-digit coefficients vs decNumber encode",
              "BM_MakeDecimal128/19", "BM_DecNumberEncode128/19", 3.0);
PELVANE_RATIO("make_decimal128, 29-digit coefficients vs decNumber encode",
              "BM_MakeDecimal128/29", "BM_DecNumberEncode128/29", 3.0);
PELVANE_RATIO("make_decimal128, 34+-digit coefficients vs decNumber encode",
              "BM_MakeDecimal128/34", "BM_DecNumberEncode128/34", 3.0);
PELVANE_RATIO("_ToDECIMAL, 1-digit coefficients vs decNumber decode",
              "BM_ToDECIMAL/1", "BM_DecNumberDecode128/1", 3.0);
PELVANE_RATIO("_ToDECIMAL, 19-digit coefficients vs decNumber decode",
              "BM_ToDECIMAL/19", "BM_DecNumberDecode128/19", 3.0);
PELVANE_RATIO("_ToDECIMAL, 29-digit coefficients vs decNumber decode",
              "BM_ToDECIMAL/29", "BM_DecNumberDecode128/29", 3.0);
// Report only: the row times a thrown exception (see RunToDECIMAL).
PELVANE_RATIO("_ToDECIMAL, 34-digit coefficients (throws) vs decNumber decode",
              "BM_ToDECIMAL/34", "BM_DecNumberDecode128/34", 0);

}  // namespace
