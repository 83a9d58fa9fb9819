// MPZ's byte and text forms against the GMP calls they wrap, on integers of
// 128, 1024 and 65536 bits.
//
// Each baseline does the whole job of the operation it stands beside with
// GMP's own calls: the text and export baselines let GMP allocate a fresh
// result (mpz_get_str and mpz_export given no buffer) and free it, as MPZ
// returns a fresh std::string or std::vector that its caller frees; the
// import baseline, like the constructor, builds and frees a fresh integer.
// GetBytes exports whole limbs where the definition names one-byte words,
// which GMP serves far more slowly; a report-only ratio sets it beside the
// limb-word export as well.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstring>
#include <string>
#include <vector>

#include "pelvane/bigint/mpz.h"
#include "ratio.h"

namespace {

// Reproducible bytes with the top bit set, so the value has exactly `bits`.
std::vector<unsigned char> SampleBytes(int bits) {
  std::vector<unsigned char> bytes(static_cast<size_t>(bits) / 8);
  unsigned state = 0x9E3779B9u;
  for (unsigned char& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<unsigned char>(state >> 24);
  }
  bytes.back() |= 0x80;
  return bytes;
}

class SampleInteger {
 public:
  explicit SampleInteger(int bits) {
    const std::vector<unsigned char> bytes = SampleBytes(bits);
    mpz_init(value_);
    mpz_import(value_, bytes.size(), -1, 1, 0, 0, bytes.data());
  }
  ~SampleInteger() { mpz_clear(value_); }
  SampleInteger(const SampleInteger&) = delete;
  SampleInteger& operator=(const SampleInteger&) = delete;

  mpz_srcptr get() const { return value_; }

 private:
  mpz_t value_;
};

// Frees a block that GMP allocated, as its callers must.
void FreeGmpBlock(void* block, size_t size) {
  static void (*const free_function)(void*, size_t) = [] {
    void (*function)(void*, size_t) = nullptr;
    mp_get_memory_functions(nullptr, nullptr, &function);
    return function;
  }();
  free_function(block, size);
}

void SetBytesProcessed(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * state.range(0) / 8);
}

void BM_MpzToString(benchmark::State& state) {
  const MPZ value(SampleBytes(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    std::string text = value.ToString();
    benchmark::DoNotOptimize(text.data());
  }
  SetBytesProcessed(state);
}

void BM_GmpGetStr(benchmark::State& state) {
  const SampleInteger value(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    char* text = mpz_get_str(nullptr, 36, value.get());
    benchmark::DoNotOptimize(text);
    FreeGmpBlock(text, std::strlen(text) + 1);
  }
  SetBytesProcessed(state);
}

void BM_MpzGetBytes(benchmark::State& state) {
  const MPZ value(SampleBytes(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    std::vector<unsigned char> bytes = value.GetBytes();
    benchmark::DoNotOptimize(bytes.data());
  }
  SetBytesProcessed(state);
}

void Export(benchmark::State& state, size_t word_size) {
  const SampleInteger value(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    size_t count = 0;
    void* words = mpz_export(nullptr, &count, -1, word_size, -1, 0, value.get());
    benchmark::DoNotOptimize(words);
    FreeGmpBlock(words, count * word_size);
  }
  SetBytesProcessed(state);
}

void BM_GmpExport(benchmark::State& state) { Export(state, 1); }
void BM_GmpExportLimbs(benchmark::State& state) {
  Export(state, sizeof(mp_limb_t));
}

void BM_MpzFromBytes(benchmark::State& state) {
  const std::vector<unsigned char> bytes =
      SampleBytes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    MPZ value(bytes);
    benchmark::DoNotOptimize(&value);
  }
  SetBytesProcessed(state);
}

void BM_GmpImport(benchmark::State& state) {
  const std::vector<unsigned char> bytes =
      SampleBytes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    mpz_t value;
    mpz_init(value);
    mpz_import(value, bytes.size(), -1, 1, 0, 0, bytes.data());
    benchmark::DoNotOptimize(value->_mp_d);
    mpz_clear(value);
  }
  SetBytesProcessed(state);
}

BENCHMARK(BM_MpzToString)->Arg(128)->Arg(1024)->Arg(65536);
BENCHMARK(BM_GmpGetStr)->Arg(128)->Arg(1024)->Arg(65536);
BENCHMARK(BM_MpzGetBytes)->Arg(128)->Arg(1024)->Arg(65536);
BENCHMARK(BM_GmpExport)->Arg(128)->Arg(1024)->Arg(65536);
BENCHMARK(BM_GmpExportLimbs)->Arg(128)->Arg(1024)->Arg(65536);
BENCHMARK(BM_MpzFromBytes)->Arg(128)->Arg(1024)->Arg(65536);
BENCHMARK(BM_GmpImport)->Arg(128)->Arg(1024)->Arg(65536);

#define MPZ_RATIO_TARGET(what, subject, baseline, bits, target)  \
  PELVANE_RATIO("MPZ " what " vs GMP, " #bits " bits",          \
                "BM_" subject "/" #bits, "BM_" baseline "/" #bits, target)
#define MPZ_RATIO(what, subject, baseline, bits) \
  MPZ_RATIO_TARGET(what, subject, baseline, bits, 1.2)

MPZ_RATIO("ToString", "MpzToString", "GmpGetStr", 128);
MPZ_RATIO("ToString", "MpzToString", "GmpGetStr", 1024);
MPZ_RATIO("ToString", "MpzToString", "GmpGetStr", 65536);
MPZ_RATIO("GetBytes", "MpzGetBytes", "GmpExport", 128);
MPZ_RATIO("GetBytes", "MpzGetBytes", "GmpExport", 1024);
MPZ_RATIO("GetBytes", "MpzGetBytes", "GmpExport", 65536);
MPZ_RATIO("byte constructor", "MpzFromBytes", "GmpImport", 128);
MPZ_RATIO("byte constructor", "MpzFromBytes", "GmpImport", 1024);
MPZ_RATIO("byte constructor", "MpzFromBytes", "GmpImport", 65536);
MPZ_RATIO_TARGET("GetBytes (limb words)", "MpzGetBytes", "GmpExportLimbs", 128, 0);
MPZ_RATIO_TARGET("GetBytes (limb words)", "MpzGetBytes", "GmpExportLimbs", 1024, 0);
MPZ_RATIO_TARGET("GetBytes (limb words)", "MpzGetBytes", "GmpExportLimbs", 65536, 0);

}  // namespace
