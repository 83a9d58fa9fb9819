// Conversions between doubles and working numbers, beside the C library's
// nearest ordinary conversions (snprintf "%.17g" and strtod) for scale.
// The library's algorithm is fixed bit by bit, so the ratios only report.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "pelvane/decimal/binary_double.h"
#include "ratio.h"

namespace {

using std::decimal::_DecNumber;

// A working number read exactly from decNumber's scientific text.
_DecNumber Parse(const char* text) {
  decContext context;
  decContextDefault(&context, DEC_INIT_BASE);
  context.digits = DECNUMDIGITS;
  context.traps = 0;
  _DecNumber number;
  decNumberFromString(&number, text, &context);
  return number;
}

void BM_DoubleToDecimal(benchmark::State& state, double value) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    _DecNumber number(value);
    benchmark::DoNotOptimize(number);
  }
}

void BM_Snprintf17g(benchmark::State& state, double value) {
  char buffer[32];
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    benchmark::DoNotOptimize(buffer);
  }
}

void BM_DecimalToDouble(benchmark::State& state, const char* text) {
  const _DecNumber number = Parse(text);
  for (auto _ : state) {
    benchmark::DoNotOptimize(&number);
    double value = number._ToDouble();
    benchmark::DoNotOptimize(value);
  }
}

void BM_Strtod(benchmark::State& state, const char* text) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(text);
    double value = std::strtod(text, nullptr);
    benchmark::DoNotOptimize(value);
  }
}

// The same five values in both directions: a short fraction, a number
// with an integer part, a large power of two, a subnormal and a small
// normal number.
#define PELVANE_BINARY_DOUBLE_BENCH(name, value, text)  \
  BENCHMARK_CAPTURE(BM_DoubleToDecimal, name, value);   \
  BENCHMARK_CAPTURE(BM_Snprintf17g, name, value);       \
  BENCHMARK_CAPTURE(BM_DecimalToDouble, name, text);    \
  BENCHMARK_CAPTURE(BM_Strtod, name, text)

PELVANE_BINARY_DOUBLE_BENCH(0.1, 0.1, "0.1");
PELVANE_BINARY_DOUBLE_BENCH(123.456, 123.456, "123.456");
PELVANE_BINARY_DOUBLE_BENCH(2^60, 0x1p60, "1152921504606846976");
PELVANE_BINARY_DOUBLE_BENCH(1E-310, 1E-310, "1E-310");
PELVANE_BINARY_DOUBLE_BENCH(1E-300, 1E-300, "1E-300");

// One ratio per line: each needs a name of its own.
#define PELVANE_TO_DECIMAL_RATIO(name)                                   \
  PELVANE_RATIO("double to decimal vs snprintf %.17g, " name,            \
                "BM_DoubleToDecimal/" name, "BM_Snprintf17g/" name, 0)
#define PELVANE_TO_DOUBLE_RATIO(name)                                    \
  PELVANE_RATIO("decimal to double vs strtod, " name,                    \
                "BM_DecimalToDouble/" name, "BM_Strtod/" name, 0)

PELVANE_TO_DECIMAL_RATIO("0.1");
PELVANE_TO_DECIMAL_RATIO("123.456");
PELVANE_TO_DECIMAL_RATIO("2^60");
PELVANE_TO_DECIMAL_RATIO("1E-310");
PELVANE_TO_DECIMAL_RATIO("1E-300");
PELVANE_TO_DOUBLE_RATIO("0.1");
PELVANE_TO_DOUBLE_RATIO("123.456");
PELVANE_TO_DOUBLE_RATIO("2^60");
PELVANE_TO_DOUBLE_RATIO("1E-310");
PELVANE_TO_DOUBLE_RATIO("1E-300");

}  // namespace
