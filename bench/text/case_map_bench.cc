// upper and lower over 1 MiB against a plain table-lookup loop over the same
// bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "ratio.h"
#include "sample_text.h"
#include "pelvane/text/case_map.h"

namespace {

constexpr int kSize = 1 << 20;

void BM_Upper(benchmark::State& state) {
  std::string text =
      text_bench::MixedCaseProse(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(upper(text).data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Upper)->Arg(kSize);

void BM_Lower(benchmark::State& state) {
  std::string text =
      text_bench::MixedCaseProse(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(lower(text).data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Lower)->Arg(kSize);

void BM_HandTableTransform(benchmark::State& state) {
  std::string text =
      text_bench::MixedCaseProse(static_cast<std::size_t>(state.range(0)));
  const std::array<unsigned char, 256> table = text_bench::HandCaseTable(true);
  for (auto _ : state) {
    for (char& c : text) {
      c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    }
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandTableTransform)->Arg(kSize);

PELVANE_RATIO("upper 1 MiB vs hand table loop", "BM_Upper/1048576",
              "BM_HandTableTransform/1048576", 1.2);
PELVANE_RATIO("lower 1 MiB vs hand table loop", "BM_Lower/1048576",
              "BM_HandTableTransform/1048576", 1.2);

}  // namespace
