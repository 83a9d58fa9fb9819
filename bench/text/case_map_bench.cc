// upper, lower and makeLower over 1 MiB against a hand-written AVX2 case map
// of the same bytes: range compares for each run of case pairs of the code
// page, 32 bytes at a time, written here independently of the library's.
// The scalar table loop a caller would write is reported beside it.
#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <array>
#include <cstddef>
#include <string>

#include "ratio.h"
#include "sample_text.h"
#include "pelvane/text/case_map.h"

namespace {

constexpr int kSize = 1 << 20;

template <std::string& (*kMap)(std::string&)>
void BM_CaseMap(benchmark::State& state) {
  std::string text =
      text_bench::MixedCaseProse(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(kMap(text).data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_Upper(benchmark::State& state) { BM_CaseMap<upper>(state); }
void BM_Lower(benchmark::State& state) { BM_CaseMap<lower>(state); }
void BM_MakeLower(benchmark::State& state) { BM_CaseMap<makeLower>(state); }
BENCHMARK(BM_Upper)->Arg(kSize);
BENCHMARK(BM_Lower)->Arg(kSize);
BENCHMARK(BM_MakeLower)->Arg(kSize);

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

// Windows-1252 to upper case: [a-z] and [0xE0-0xFE] less 0xF7 move down by
// 0x20, 0x9A 0x9C 0x9E by 0x10, 0xFF to 0x9F. Unsigned ranges through
// signed compares after flipping the top bit.
// `x` holds bytes with the top bit flipped.
__attribute__((target("avx2"), always_inline)) inline __m256i InRange(
    __m256i x, int lo, int hi) {
  const __m256i lo_v = _mm256_set1_epi8(static_cast<char>((lo - 1) ^ 0x80));
  const __m256i hi_v = _mm256_set1_epi8(static_cast<char>((hi + 1) ^ 0x80));
  return _mm256_and_si256(_mm256_cmpgt_epi8(x, lo_v),
                          _mm256_cmpgt_epi8(hi_v, x));
}

__attribute__((target("avx2"))) void HandAvx2Upper(char* data,
                                                   std::size_t size) {
  const __m256i flip = _mm256_set1_epi8(static_cast<char>(0x80));
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    auto* p = reinterpret_cast<__m256i*>(data + i);
    const __m256i b = _mm256_loadu_si256(p);
    const __m256i x = _mm256_xor_si256(b, flip);
    const __m256i letters = _mm256_or_si256(
        InRange(x, 'a', 'z'),
        _mm256_andnot_si256(_mm256_cmpeq_epi8(b, _mm256_set1_epi8('\xF7')),
                            InRange(x, 0xE0, 0xFE)));
    const __m256i odd = _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpeq_epi8(b, _mm256_set1_epi8('\x9A')),
                        _mm256_cmpeq_epi8(b, _mm256_set1_epi8('\x9C'))),
        _mm256_cmpeq_epi8(b, _mm256_set1_epi8('\x9E')));
    const __m256i y_diaeresis = _mm256_cmpeq_epi8(b, _mm256_set1_epi8('\xFF'));
    __m256i d = _mm256_and_si256(letters, _mm256_set1_epi8(0x20));
    d = _mm256_or_si256(d, _mm256_and_si256(odd, _mm256_set1_epi8(0x10)));
    d = _mm256_or_si256(d, _mm256_and_si256(y_diaeresis,
                                            _mm256_set1_epi8(0x60)));
    _mm256_storeu_si256(p, _mm256_sub_epi8(b, d));
  }
  const std::array<unsigned char, 256> table = text_bench::HandCaseTable(true);
  for (; i < size; ++i) {
    data[i] = static_cast<char>(table[static_cast<unsigned char>(data[i])]);
  }
}

void BM_HandAvx2CaseMap(benchmark::State& state) {
  std::string text =
      text_bench::MixedCaseProse(static_cast<std::size_t>(state.range(0)));
  std::string check = text;
  HandAvx2Upper(check.data(), check.size());
  if (check != ::toupper(text)) {
    state.SkipWithError("the hand AVX2 map differs from upper");
    return;
  }
  if (!__builtin_cpu_supports("avx2")) {
    state.SkipWithError("no AVX2");
    return;
  }
  for (auto _ : state) {
    HandAvx2Upper(text.data(), text.size());
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandAvx2CaseMap)->Arg(kSize);

PELVANE_RATIO("upper 1 MiB vs hand AVX2 range-compare map", "BM_Upper/1048576",
              "BM_HandAvx2CaseMap/1048576", 1.2);
PELVANE_RATIO("lower 1 MiB vs hand AVX2 range-compare map", "BM_Lower/1048576",
              "BM_HandAvx2CaseMap/1048576", 1.2);
PELVANE_RATIO("makeLower 1 MiB vs lower", "BM_MakeLower/1048576",
              "BM_Lower/1048576", 1.5);
PELVANE_RATIO("upper 1 MiB vs scalar table loop", "BM_Upper/1048576",
              "BM_HandTableTransform/1048576", 0);

}  // namespace
