// Per-call times of the 128-bit coefficient conversions. Their algorithm is
// bit by bit (long division by 1000; repeated decimal halving), so the
// figures are a baseline rather than a comparison.
#include <benchmark/benchmark.h>

#include "pelvane/decimal/scaled_decimal.h"

namespace {

using std::decimal::_DecNumber;
using std::decimal::_ToDECIMAL;
using std::decimal::decimal128;
using std::decimal::make_decimal128;

struct Coefficient {
  long long high;
  unsigned long long low;
  int exponent;
};

// 0, a small amount with cents, and the largest 96-bit coefficient.
constexpr Coefficient kCoefficients[] = {
    {0, 0, 0}, {0, 12345, -2}, {0xffffffffLL, ~0ull, -28}};

void BM_MakeDecimal128(benchmark::State& state) {
  const Coefficient c = kCoefficients[state.range(0)];
  for (auto _ : state) {
    decimal128 value = make_decimal128(c.high, c.low, c.exponent, false);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_MakeDecimal128)->DenseRange(0, 2);

void BM_ToDECIMAL(benchmark::State& state) {
  const Coefficient c = kCoefficients[state.range(0)];
  const _DecNumber number(make_decimal128(c.high, c.low, c.exponent, false));
  for (auto _ : state) {
    unsigned long high;
    unsigned long long low;
    unsigned char scale;
    unsigned char sign;
    _ToDECIMAL(high, low, scale, sign, number);
    benchmark::DoNotOptimize(low);
    benchmark::DoNotOptimize(high);
  }
}
BENCHMARK(BM_ToDECIMAL)->DenseRange(0, 2);

}  // namespace
