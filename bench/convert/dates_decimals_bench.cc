// Per-call times of the decimal road between the managed runtime's decimal
// and decimal128, and of the runtime's conversions between double and
// decimal. ToDecimal128 and ToSystemDecimal stand against the decNumber
// encode and decode of the same decimal128 values, made directly: the
// coefficient's change of base and the managed decimal around it may cost
// at most four times that step again.
//
// Inputs: argument 0 is money (up to 10^12 with 2 to 4 places), argument 1
// any managed decimal (coefficients of 0 to 96 bits, scales 0 to 28, both
// signs), 64 values taken in turn.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "pelvane/convert/convert.h"
#include "pelvane/decimal/interchange.h"
#include "pelvane/platform/dotnet/system_convert.h"
#include "decimal/decimal128_baselines.h"
#include "ratio.h"

namespace {

using std::decimal::_DecNumber;
using std::decimal::decimal128;
using System::Int32;

constexpr std::size_t kSamples = 64;

System::Decimal MakeDecimal(std::uint64_t low, std::uint32_t high, std::uint32_t scale,
                            bool negative) {
  System::Array<Int32> bits = System::Array<Int32>::New(4);
  bits[0] = static_cast<Int32>(static_cast<std::uint32_t>(low));
  bits[1] = static_cast<Int32>(static_cast<std::uint32_t>(low >> 32));
  bits[2] = static_cast<Int32>(high);
  bits[3] = static_cast<Int32>((scale << 16) | (negative ? 0x80000000u : 0u));
  return System::Decimal(bits);
}

std::vector<System::Decimal> ManagedDecimals(int kind, std::size_t count) {
  std::mt19937_64 random(9);
  std::vector<System::Decimal> decimals;
  for (std::size_t i = 0; i < count; ++i) {
    if (kind == 0) {
      decimals.push_back(MakeDecimal(random() % 1'000'000'000'000'000, 0,
                                     2 + static_cast<std::uint32_t>(random() % 3),
                                     random() % 4 == 0));
    } else {
      const int bits = static_cast<int>(random() % 97);
      const std::uint64_t low = bits == 0 ? 0 : bits >= 64 ? random() : random() >> (64 - bits);
      const auto high = static_cast<std::uint32_t>(bits <= 64 ? 0 : random() >> (128 - bits));
      decimals.push_back(
          MakeDecimal(low, high, static_cast<std::uint32_t>(random() % 29), (random() & 1) != 0));
    }
  }
  return decimals;
}

std::vector<decimal128> Decimal128s(int kind, std::size_t count) {
  std::vector<decimal128> values;
  for (const System::Decimal& d : ManagedDecimals(kind, count)) {
    values.push_back(Convert::ToDecimal128(d));
  }
  return values;
}

void BM_Convert_ToDecimal128(benchmark::State& state) {
  const std::vector<System::Decimal> decimals = ManagedDecimals(static_cast<int>(state.range(0)), kSamples);
  std::size_t i = 0;
  for (auto _ : state) {
    decimal128 value = Convert::ToDecimal128(decimals[i++ % kSamples]);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_Convert_ToDecimal128)->DenseRange(0, 1);

// The encoding step alone, from the working numbers ToDecimal128 builds.
void BM_Decimal128Encode_DecNumber(benchmark::State& state) {
  std::vector<_DecNumber> numbers;
  for (const decimal128& d : Decimal128s(static_cast<int>(state.range(0)), kSamples)) {
    numbers.emplace_back(d);
  }
  pelvane_bench::EncodeDecimal128Directly(state, numbers.data(), numbers.size());
}
BENCHMARK(BM_Decimal128Encode_DecNumber)->DenseRange(0, 1);

void BM_Convert_ToSystemDecimal(benchmark::State& state) {
  const std::vector<decimal128> values = Decimal128s(static_cast<int>(state.range(0)), kSamples);
  const Convert convert;
  std::size_t i = 0;
  for (auto _ : state) {
    System::Decimal d = convert.ToSystemDecimal(values[i++ % kSamples]);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_Convert_ToSystemDecimal)->DenseRange(0, 1);

// The decoding step alone.
void BM_Decimal128Decode_DecNumber(benchmark::State& state) {
  const std::vector<decimal128> values = Decimal128s(static_cast<int>(state.range(0)), kSamples);
  pelvane_bench::DecodeDecimal128Directly(state, values.data(), values.size());
}
BENCHMARK(BM_Decimal128Decode_DecNumber)->DenseRange(0, 1);

// 10,000 managed decimals to decimal128 and back; time per round of all.
void BM_Convert_DecimalRoundTrip10000(benchmark::State& state) {
  const std::vector<System::Decimal> decimals = ManagedDecimals(static_cast<int>(state.range(0)), 10'000);
  const Convert convert;
  for (auto _ : state) {
    for (const System::Decimal& d : decimals) {
      System::Decimal back = convert.ToSystemDecimal(Convert::ToDecimal128(d));
      benchmark::DoNotOptimize(back);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(decimals.size()));
}
BENCHMARK(BM_Convert_DecimalRoundTrip10000)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// Doubles of every magnitude a decimal holds, both signs.
std::array<double, kSamples> Doubles() {
  std::mt19937_64 random(9);
  std::uniform_real_distribution<double> exponent(-28.0, 28.0);
  std::array<double, kSamples> values{};
  for (double& v : values) v = ((random() & 1) != 0 ? -1 : 1) * std::pow(10.0, exponent(random));
  return values;
}

void BM_SystemConvert_ToDecimal(benchmark::State& state) {
  const std::array<double, kSamples> values = Doubles();
  std::size_t i = 0;
  for (auto _ : state) {
    System::Decimal d = System::Convert::ToDecimal(values[i++ % kSamples]);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_SystemConvert_ToDecimal);

void BM_SystemConvert_ToDouble(benchmark::State& state) {
  const std::vector<System::Decimal> decimals = ManagedDecimals(1, kSamples);
  std::size_t i = 0;
  for (auto _ : state) {
    double d = System::Convert::ToDouble(decimals[i++ % kSamples]);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_SystemConvert_ToDouble);

PELVANE_RATIO("ToDecimal128 money vs decNumber encode", "BM_Convert_ToDecimal128/0",
              "BM_Decimal128Encode_DecNumber/0", 5.0);
PELVANE_RATIO("ToDecimal128 any vs decNumber encode", "BM_Convert_ToDecimal128/1",
              "BM_Decimal128Encode_DecNumber/1", 5.0);
PELVANE_RATIO("ToSystemDecimal money vs decNumber decode", "BM_Convert_ToSystemDecimal/0",
              "BM_Decimal128Decode_DecNumber/0", 5.0);
PELVANE_RATIO("ToSystemDecimal any vs decNumber decode", "BM_Convert_ToSystemDecimal/1",
              "BM_Decimal128Decode_DecNumber/1", 5.0);

}  // namespace
