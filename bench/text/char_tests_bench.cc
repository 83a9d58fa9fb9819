// The predicates that the program's other parts call most, over short texts
// (field values of 0 to 24 bytes, about half of them blank), against plain
// hand-written loops.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "pelvane/platform/atl_string.h"
#include "ratio.h"
#include "pelvane/text/blank.h"
#include "pelvane/text/char_class.h"

namespace {

// 256 texts from a fixed seed, each 0 to 24 bytes long; about half are drawn only from the four
// whitespace characters and the rest from an eight-byte mix, and every empty text counts as blank.
std::vector<std::string> ShortTexts() {
  std::mt19937 rng(5);
  std::vector<std::string> texts(256);
  for (std::string& t : texts) {
    const std::size_t length = rng() % 25;
    const bool blank = rng() % 2 == 0;
    for (std::size_t i = 0; i < length; ++i) {
      t.push_back(blank ? " \t\r\n"[rng() % 4] : "ab1 -_\xE9Z"[rng() % 8]);
    }
  }
  return texts;
}

void BM_IsNullOrWhiteSpace(benchmark::State& state) {
  const std::vector<std::string> texts = ShortTexts();
  for (auto _ : state) {
    int blanks = 0;
    for (const std::string& t : texts) blanks += IsNullOrWhiteSpace(t);
    benchmark::DoNotOptimize(blanks);
  }
  // Items are texts, 256 per iteration, not bytes.
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_IsNullOrWhiteSpace);

void BM_IsNullOrWhiteSpaceMfc(benchmark::State& state) {
  std::vector<CStringA> texts;
  // None of the characters drawn is a NUL, so c_str() carries every byte into the CStringA.
  for (const std::string& t : ShortTexts()) texts.emplace_back(t.c_str());
  for (auto _ : state) {
    int blanks = 0;
    for (const CStringA& t : texts) blanks += IsNullOrWhiteSpace(t);
    benchmark::DoNotOptimize(blanks);
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_IsNullOrWhiteSpaceMfc);

void BM_HandWhiteSpaceLoop(benchmark::State& state) {
  const std::vector<std::string> texts = ShortTexts();
  for (auto _ : state) {
    int blanks = 0;
    for (const std::string& t : texts) {
      bool all = true;
      for (char c : t) {
        // Blank here means a space or a byte from '\t' to '\r'; an empty text leaves all true and
        // counts as blank.
        if (c != ' ' && (c < '\t' || c > '\r')) {
          all = false;
          break;
        }
      }
      blanks += all;
    }
    benchmark::DoNotOptimize(blanks);
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_HandWhiteSpaceLoop);

void BM_IsLetterOrDigit(benchmark::State& state) {
  const std::vector<std::string> texts = ShortTexts();
  for (auto _ : state) {
    int count = 0;
    for (const std::string& t : texts) {
      // Counts characters, yet throughput is still reported as 256 texts per iteration.
      for (char c : t) count += IsLetterOrDigit(c);
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_IsLetterOrDigit);

void BM_HandAlnumTable(benchmark::State& state) {
  const std::vector<std::string> texts = ShortTexts();
  std::array<unsigned char, 256> alnum{};
  for (int b = '0'; b <= '9'; ++b) alnum[b] = 1;
  // b + 32 maps each upper-case ASCII letter to its lower-case form; every other byte stays 0 from
  // the value-initialized table.
  for (int b = 'A'; b <= 'Z'; ++b) alnum[b] = alnum[b + 32] = 1;
  for (auto _ : state) {
    int count = 0;
    for (const std::string& t : texts) {
      for (char c : t) count += alnum[static_cast<unsigned char>(c)];
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_HandAlnumTable);

// Target 0, so these ratios are printed but never counted as met or missed.
PELVANE_RATIO("IsNullOrWhiteSpace short texts vs hand loop",
              "BM_IsNullOrWhiteSpace", "BM_HandWhiteSpaceLoop", 0);
PELVANE_RATIO("IsNullOrWhiteSpace (MFC) short texts vs hand loop",
              "BM_IsNullOrWhiteSpaceMfc", "BM_HandWhiteSpaceLoop", 0);
PELVANE_RATIO("IsLetterOrDigit short texts vs hand table", "BM_IsLetterOrDigit",
              "BM_HandAlnumTable", 0);

}  // namespace
