// The baselines of the decimal128 conversions: decNumber's own encode and
// decode of a decimal128, called directly on values made beforehand, taken
// in turn. `count` must be a power of two: the index wraps with a mask, as
// cheap as the constant counts of the rows compared with these.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

#include "pelvane/decimal/dpd_codec.h"
#include "pelvane/decimal/interchange.h"

namespace pelvane_bench {

// Encodes under decNumber's decimal128 context with half-up rounding, the
// context of make_decimal128.
inline void EncodeDecimal128Directly(benchmark::State& state,
                                     const std::decimal::_DecNumber* numbers,
                                     std::size_t count) {
  std::size_t i = 0;
  for (auto _ : state) {
    decContext context;
    decContextDefault(&context, DEC_INIT_DECIMAL128);
    context.round = DEC_ROUND_HALF_UP;
    unsigned char bytes[16];
    ::pelvane::decimal_internal::DpdFromNumber128(
        bytes, &numbers[i++ & (count - 1)], &context);
    benchmark::DoNotOptimize(bytes);
  }
}

inline void DecodeDecimal128Directly(benchmark::State& state,
                                     const std::decimal::decimal128* values,
                                     std::size_t count) {
  std::size_t i = 0;
  for (auto _ : state) {
    decNumber number;
    ::pelvane::decimal_internal::DpdToNumber128(
        values[i++ & (count - 1)]._Bytes, &number);
    benchmark::DoNotOptimize(number);
  }
}

}  // namespace pelvane_bench
