// replace_all of a frequent 2-byte pattern by a 3-byte one over 1 MiB
// (", " by " ; ", about one in thirty bytes), against the loop a caller
// would write: find the next occurrence with std::string::find, append the
// text before it and the replacement to a new string. A byte-by-byte loop
// is reported beside it. All start from a fresh copy of the text each time,
// into strings kept across iterations so that they measure the work rather
// than the allocator's page faults.
#include <benchmark/benchmark.h>

#include <string>

#include "ratio.h"
#include "sample_text.h"
#include "pelvane/text/replace.h"

namespace {

constexpr int kSize = 1 << 20;

void BM_ReplaceAll(benchmark::State& state) {
  const std::string text =
      text_bench::MixedCaseProse(static_cast<std::size_t>(state.range(0)));
  const std::string match = ", ";
  const std::string with = " ; ";
  std::string s;
  for (auto _ : state) {
    s.assign(text);
    ::replace_all(s, match, with);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplaceAll)->Arg(kSize);

void BM_HandReplaceLoop(benchmark::State& state) {
  const std::string text =
      text_bench::MixedCaseProse(static_cast<std::size_t>(state.range(0)));
  std::string s;
  std::string out;
  for (auto _ : state) {
    s.assign(text);
    out.clear();
    out.reserve(s.size() + s.size() / 8);
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
      if (i + 1 < n && s[i] == ',' && s[i + 1] == ' ') {
        out.append(" ; ");
        i += 2;
      } else {
        out.push_back(s[i]);
        ++i;
      }
    }
    s.swap(out);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandReplaceLoop)->Arg(kSize);

void BM_FindAppendLoop(benchmark::State& state) {
  const std::string text =
      text_bench::MixedCaseProse(static_cast<std::size_t>(state.range(0)));
  const std::string match = ", ";
  const std::string with = " ; ";
  std::string s;
  std::string out;
  for (auto _ : state) {
    s.assign(text);
    out.clear();
    std::size_t read = 0;
    for (std::size_t at = s.find(match); at != std::string::npos;
         at = s.find(match, read)) {
      out.append(s, read, at - read);
      out.append(with);
      read = at + match.size();
    }
    out.append(s, read, std::string::npos);
    s.swap(out);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindAppendLoop)->Arg(kSize);

PELVANE_RATIO("replace_all 2->3 B in 1 MiB vs find-and-append loop",
              "BM_ReplaceAll/1048576", "BM_FindAppendLoop/1048576", 1.2);
PELVANE_RATIO("replace_all 2->3 B in 1 MiB vs byte-by-byte loop",
              "BM_ReplaceAll/1048576", "BM_HandReplaceLoop/1048576", 0);

}  // namespace
