// Case-insensitive search of a 16-byte needle in 1 MiB of mixed-case text,
// the needle found only at the very end, against memmem over text and
// needle lowered beforehand (the search alone, without the case folding it
// leaves out), and against the obvious way: lowered copies of both texts
// and memmem, timed together.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>

#include "ratio.h"
#include "sample_text.h"
#include "pelvane/text/case_search.h"

namespace {

constexpr int kSize = 1 << 20;

// The text, and a needle of 16 bytes that occurs only at its end, in the
// other case.
struct SearchInput {
  std::string text;
  std::string needle;
};

SearchInput MakeInput(std::size_t size) {
  SearchInput in;
  const std::string tail = "Quarantaquattro!";  // '!' never occurs before
  in.text = text_bench::MixedCaseProse(size - tail.size()) + tail;
  in.needle = "QUARANTAQUATTRO!";
  return in;
}

void BM_FindCaseInsensitive(benchmark::State& state) {
  const SearchInput in = MakeInput(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(find_case_insensitive(in.text, in.needle, 0));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindCaseInsensitive)->Arg(kSize);

void BM_FindCounted(benchmark::State& state) {
  const SearchInput in = MakeInput(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ::find(in.text, in.needle.data(), 0, in.needle.size()));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindCounted)->Arg(kSize);

void BM_LoweredCopiesMemmem(benchmark::State& state) {
  const SearchInput in = MakeInput(static_cast<std::size_t>(state.range(0)));
  const std::array<unsigned char, 256> table = text_bench::HandCaseTable(false);
  std::string text_copy(in.text.size(), '\0');
  std::string needle_copy(in.needle.size(), '\0');
  for (auto _ : state) {
    for (std::size_t i = 0; i < in.text.size(); ++i) {
      text_copy[i] =
          static_cast<char>(table[static_cast<unsigned char>(in.text[i])]);
    }
    for (std::size_t i = 0; i < in.needle.size(); ++i) {
      needle_copy[i] =
          static_cast<char>(table[static_cast<unsigned char>(in.needle[i])]);
    }
    const void* found = memmem(text_copy.data(), text_copy.size(),
                               needle_copy.data(), needle_copy.size());
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoweredCopiesMemmem)->Arg(kSize);

void BM_MemmemPreLowered(benchmark::State& state) {
  const SearchInput in = MakeInput(static_cast<std::size_t>(state.range(0)));
  const std::array<unsigned char, 256> table = text_bench::HandCaseTable(false);
  std::string text = in.text;
  std::string needle = in.needle;
  for (char& c : text) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  for (char& c : needle) {
    c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        memmem(text.data(), text.size(), needle.data(), needle.size()));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MemmemPreLowered)->Arg(kSize);

PELVANE_RATIO("find_case_insensitive 16 B in 1 MiB vs memmem pre-lowered",
              "BM_FindCaseInsensitive/1048576", "BM_MemmemPreLowered/1048576",
              2.0);
PELVANE_RATIO("find (counted) 16 B in 1 MiB vs memmem pre-lowered",
              "BM_FindCounted/1048576", "BM_MemmemPreLowered/1048576", 2.0);
PELVANE_RATIO("find_case_insensitive 16 B in 1 MiB vs lowering + memmem",
              "BM_FindCaseInsensitive/1048576",
              "BM_LoweredCopiesMemmem/1048576", 0);

}  // namespace
