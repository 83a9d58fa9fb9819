// Every substring search on its worst input: 1 MiB of 'a' and a needle of
// m 'a's with one 'b' in the middle, which nearly matches at every
// position and never matches. glibc's memmem on the same bytes (exact
// search) is the yardstick for m from 16 to 16384.
#include <benchmark/benchmark.h>
#include <string.h>

#include <cstddef>
#include <string>

#include "ratio.h"
#include "pelvane/text/case_search.h"
#include "pelvane/text/replace.h"
#include "pelvane/text/strlstr.h"

namespace {

// 1 << 20 is 1,048,576 bytes. Each benchmark reports iterations times this size, so throughput
// stays comparable across needle lengths.
constexpr std::size_t kTextSize = 1 << 20;

struct WorstCase {
  std::string text = std::string(kTextSize, 'a');
  std::string needle;
  // For m = 16 the 'b' sits at index 8. The text is all 'a', so every window of it differs from
  // the needle only at that one index.
  explicit WorstCase(std::size_t m) : needle(m, 'a') { needle[m / 2] = 'b'; }
};

void BM_WorstMemmem(benchmark::State& state) {
  // Built before the timing loop, so making the 1 MiB text is not timed.
  const WorstCase in(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(memmem(in.text.data(), in.text.size(),
                                    in.needle.data(), in.needle.size()));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(kTextSize));
}

void BM_WorstFindCaseInsensitive(benchmark::State& state) {
  const WorstCase in(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    // 'a' and 'b' differ under case folding too, so the case-insensitive search also finds nothing
    // and must scan to the end.
    benchmark::DoNotOptimize(find_case_insensitive(in.text, in.needle, 0));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(kTextSize));
}

void BM_WorstFind(benchmark::State& state) {
  const WorstCase in(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    // The qualified name turns off argument-dependent lookup, so std::find cannot be picked
    // through the std::string arguments.
    benchmark::DoNotOptimize(::find(in.text, in.needle, 0));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(kTextSize));
}

void BM_WorstStrlstr(benchmark::State& state) {
  // Not const, unlike the others, so text.data() yields a char*.
  WorstCase in(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    // The text is passed as a C string. std::string keeps a null after its last byte, so the scan
    // stops after kTextSize bytes.
    benchmark::DoNotOptimize(strlstr(in.text.data(), in.needle.c_str()));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(kTextSize));
}

// Nothing to replace: the time is the search (and a copy of the text, which
// is small beside it).
void BM_WorstReplaceAll(benchmark::State& state) {
  const WorstCase in(static_cast<std::size_t>(state.range(0)));
  const std::string with = "x";
  // Declared outside the loop so its capacity is reused. After the first run, assign copies into
  // the existing storage.
  std::string s;
  for (auto _ : state) {
    s.assign(in.text);
    ::replace_all(s, in.needle, with);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(kTextSize));
}

// Each benchmark runs at m = 16, 256, 4096 and 16384, and the runs are named like
// "BM_WorstFind/4096".
#define PELVANE_WORST_SIZES Arg(16)->Arg(256)->Arg(4096)->Arg(16384)
BENCHMARK(BM_WorstMemmem)->PELVANE_WORST_SIZES;
BENCHMARK(BM_WorstFindCaseInsensitive)->PELVANE_WORST_SIZES;
BENCHMARK(BM_WorstFind)->PELVANE_WORST_SIZES;
BENCHMARK(BM_WorstStrlstr)->PELVANE_WORST_SIZES;
BENCHMARK(BM_WorstReplaceAll)->PELVANE_WORST_SIZES;

// #m stringizes the size. For example, ("strlstr", "BM_WorstStrlstr", 16) gives the label "strlstr
// worst case m=16 vs memmem" and pairs "BM_WorstStrlstr/16" with "BM_WorstMemmem/16", with 3.0 as
// the last argument.
#define PELVANE_WORST_RATIOS(label, bench, m)                            \
  PELVANE_RATIO(label " worst case m=" #m " vs memmem", bench "/" #m, \
                "BM_WorstMemmem/" #m, 3.0)
PELVANE_WORST_RATIOS("find_case_insensitive", "BM_WorstFindCaseInsensitive", 16);
PELVANE_WORST_RATIOS("find_case_insensitive", "BM_WorstFindCaseInsensitive", 256);
PELVANE_WORST_RATIOS("find_case_insensitive", "BM_WorstFindCaseInsensitive", 4096);
PELVANE_WORST_RATIOS("find_case_insensitive", "BM_WorstFindCaseInsensitive", 16384);
PELVANE_WORST_RATIOS("find (string)", "BM_WorstFind", 16);
PELVANE_WORST_RATIOS("find (string)", "BM_WorstFind", 256);
PELVANE_WORST_RATIOS("find (string)", "BM_WorstFind", 4096);
PELVANE_WORST_RATIOS("find (string)", "BM_WorstFind", 16384);
PELVANE_WORST_RATIOS("strlstr", "BM_WorstStrlstr", 16);
PELVANE_WORST_RATIOS("strlstr", "BM_WorstStrlstr", 256);
PELVANE_WORST_RATIOS("strlstr", "BM_WorstStrlstr", 4096);
PELVANE_WORST_RATIOS("strlstr", "BM_WorstStrlstr", 16384);
PELVANE_WORST_RATIOS("replace_all", "BM_WorstReplaceAll", 16);
PELVANE_WORST_RATIOS("replace_all", "BM_WorstReplaceAll", 256);
PELVANE_WORST_RATIOS("replace_all", "BM_WorstReplaceAll", 4096);
PELVANE_WORST_RATIOS("replace_all", "BM_WorstReplaceAll", 16384);

}  // namespace
