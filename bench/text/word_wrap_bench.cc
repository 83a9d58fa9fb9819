// ToLines over a long text, against the same wrapping written the obvious way
// with stream extraction of words, and against a bare scan that only finds
// the words (the floor for any wrapper).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ratio.h"
#include "pelvane/text/word_wrap.h"

namespace {

constexpr int kLineLength = 72;

// Words of 1 to 12 letters joined by single spaces, with a line break now and
// then, like prose.
std::string Prose(std::size_t size) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> word_length(1, 12);
  std::string text;
  text.reserve(size + 16);
  while (text.size() < size) {
    text.append(static_cast<std::size_t>(word_length(rng)), 'w');
    text.push_back(rng() % 16 == 0 ? '\n' : ' ');
  }
  text.resize(size);
  return text;
}

void BM_ToLines(benchmark::State& state) {
  const std::string text = Prose(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(ToLines(text.c_str(), kLineLength));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ToLines)->Arg(1 << 20);

void BM_ToLinesByStreamExtraction(benchmark::State& state) {
  const std::string text = Prose(static_cast<std::size_t>(state.range(0)));
  const std::size_t max_length = kLineLength;
  for (auto _ : state) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    std::string line;
    while (words >> word) {
      if (line.size() + word.size() > max_length) {
        if (!line.empty()) lines.push_back(line.substr(0, line.size() - 1));
        if (word.size() > max_length) {
          lines.push_back(word.substr(0, max_length - 1));
          word = word.substr(max_length - 1);
        }
        line.clear();
      }
      line += word + ' ';
    }
    if (!line.empty()) lines.push_back(line);
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ToLinesByStreamExtraction)->Arg(1 << 20);

void BM_WordScanOnly(benchmark::State& state) {
  const std::string text = Prose(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::size_t words = 0;
    bool in_word = false;
    for (const char c : text) {
      const bool space = c == ' ' || (c >= '\t' && c <= '\r');
      words += !space && !in_word;
      in_word = !space;
    }
    benchmark::DoNotOptimize(words);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordScanOnly)->Arg(1 << 20);

PELVANE_RATIO("ToLines vs stream extraction, 1 MiB", "BM_ToLines/1048576",
              "BM_ToLinesByStreamExtraction/1048576", 1.0);
PELVANE_RATIO("ToLines vs bare word scan, 1 MiB", "BM_ToLines/1048576",
              "BM_WordScanOnly/1048576", 0);

}  // namespace
