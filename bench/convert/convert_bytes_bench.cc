// Convert's byte-buffer, base64 and URI members against the plain way to do
// the same work: a block copy, the library's own base64 buffer decoder, and
// a one-pass escaper written here.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "convert/peak_memory.h"
#include "convert/sample_text.h"
#include "pelvane/convert/convert.h"
#include "pelvane/encoding/base64.h"
#include "ratio.h"

namespace {

// 1 << 20 = 1048576 bytes, the input size of most benchmarks here and the byte count each
// throughput row reports per iteration.
constexpr std::size_t kMiB = 1 << 20;

// The fixed seed 13 gives the same bytes on every run. The cast keeps the low 8 bits of each
// 32-bit output.
std::vector<unsigned char> RandomBytes(std::size_t n) {
  std::mt19937 random(13);
  std::vector<unsigned char> bytes(n);
  for (auto& b : bytes) b = static_cast<unsigned char>(random());
  return bytes;
}

// ---- Byte arrays -----------------------------------------------------------

void BM_ToByteArrayVector(benchmark::State& state) {
  const auto bytes = RandomBytes(kMiB);
  // A new array is made each iteration and kept alive through DoNotOptimize.
  for (auto _ : state) benchmark::DoNotOptimize(Convert::ToByteArray(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMiB));
}

void BM_ToByteArray2Vector(benchmark::State& state) {
  const auto bytes = RandomBytes(kMiB);
  // Registered as the baseline for BM_ToByteArrayVector in the first ratio below.
  for (auto _ : state) benchmark::DoNotOptimize(Convert::ToByteArray2(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMiB));
}

void BM_ToStringByteArray(benchmark::State& state) {
  // The array is built once, outside the timed loop.
  const auto array = Convert::ToByteArray2(RandomBytes(kMiB));
  for (auto _ : state) benchmark::DoNotOptimize(Convert::ToString(array));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMiB));
}

// The block copy: a new string from the pinned bytes.
void BM_BlockCopyToString(benchmark::State& state) {
  const auto array = Convert::ToByteArray2(RandomBytes(kMiB));
  for (auto _ : state) {
    // Pinning happens inside the loop, so its cost is timed with the copy. The pin stays in scope
    // while the copy reads from it.
    const auto pinned = array.Pin();
    std::string copy(reinterpret_cast<const char*>(pinned.data()), pinned.size());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMiB));
}

// ---- Base64 ----------------------------------------------------------------

void BM_FromBase64String(benchmark::State& state) {
  // The text is encoded once. Throughput counts the 1048576 decoded bytes, not the 1398104
  // characters of text (349526 groups of four).
  const std::string text = base64::encode(RandomBytes(kMiB));
  for (auto _ : state) benchmark::DoNotOptimize(Convert::FromBase64String(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMiB));
}

void BM_Base64BufferDecode(benchmark::State& state) {
  const std::string text = base64::encode(RandomBytes(kMiB));
  for (auto _ : state) benchmark::DoNotOptimize(base64::decode(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMiB));
}

// Memory, reported through the time columns so that the ratio table can
// compare it: one "second" per byte. The subject is the most FromBase64String
// holds at once, its result included; the baseline is the result's size.
void BM_FromBase64String_PeakBytes(benchmark::State& state) {
  const std::string text = base64::encode(RandomBytes(kMiB));
  for (auto _ : state) {
    std::size_t peak = 0;
    {
      // The decoded result is a temporary destroyed at the end of the next line, still inside the
      // watch's scope, so the peak includes it.
      const pelvane_bench::PeakMemory watch;
      benchmark::DoNotOptimize(Convert::FromBase64String(text));
      // Read while the watch still exists, before the block ends.
      peak = watch.peak();
    }
    // With UseManualTime, the value given as seconds is what gets reported, so a peak of 2097152
    // bytes shows as 2097152 s.
    state.SetIterationTime(static_cast<double>(peak));
  }
}

void BM_FromBase64String_ResultBytes(benchmark::State& state) {
  const std::string text = base64::encode(RandomBytes(kMiB));
  for (auto _ : state) {
    state.SetIterationTime(static_cast<double>(Convert::FromBase64String(text).size()));
  }
}

// ---- URI escaping ----------------------------------------------------------

// The one-pass escaper: each ANSI byte widened through the code page, its
// UTF-8 bytes escaped, straight into a reused string.
class OnePassEscaper {
 public:
  // Builds the escape for each of the 256 byte values once, so Escape needs only one lookup per
  // input byte.
  OnePassEscaper() {
    for (int byte = 0; byte < 256; ++byte) {
      const std::wstring wide =
          Convert::ansi_to_utf16(std::string(1, static_cast<char>(byte)));
      // substr(0, 1) keeps at most the first UTF-16 unit of the widened byte.
      std::string utf8 = Convert::unicode_to_utf8(wide.substr(0, 1));
      for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        // The unreserved set is kept as is; every other UTF-8 byte becomes %XX.
        const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                           (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' || b == '~';
        if (plain) {
          escapes_[byte] += c;
        } else {
          escapes_[byte] += '%';
          // The high nibble comes first, in uppercase. A byte that widens to U+00E8 has UTF-8 C3
          // A8, so its entry is "%C3%A8".
          escapes_[byte] += "0123456789ABCDEF"[b >> 4];
          escapes_[byte] += "0123456789ABCDEF"[b & 0xF];
        }
      }
    }
  }

  void Escape(const std::string& ansi, std::string& out) const {
    // Clearing keeps the string's capacity, so repeated calls on the same text need no new
    // allocation.
    out.clear();
    for (const char c : ansi) out += escapes_[static_cast<unsigned char>(c)];
  }

 private:
  std::string escapes_[256];
};

void BM_ToUriString(benchmark::State& state) {
  const std::string text = pelvane_bench::SampleAnsi(static_cast<pelvane_bench::Sample>(state.range(0)), kMiB);
  for (auto _ : state) benchmark::DoNotOptimize(Convert::ToUriString(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMiB));
}

void BM_OnePassEscaper(benchmark::State& state) {
  const std::string text = pelvane_bench::SampleAnsi(static_cast<pelvane_bench::Sample>(state.range(0)), kMiB);
  const OnePassEscaper escaper;
  std::string out;
  // One untimed run before the loop. If the output differs from ToUriString, the benchmark is
  // skipped and no mismatched time reaches the ratios.
  escaper.Escape(text, out);
  if (out != Convert::ToUriString(text)) {
    state.SkipWithError("the one-pass escaper differs from ToUriString");
    return;
  }
  for (auto _ : state) {
    escaper.Escape(text, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMiB));
}

BENCHMARK(BM_ToByteArrayVector);
BENCHMARK(BM_ToByteArray2Vector);
BENCHMARK(BM_ToStringByteArray);
BENCHMARK(BM_BlockCopyToString);
BENCHMARK(BM_FromBase64String);
BENCHMARK(BM_Base64BufferDecode);
// Three fixed iterations. Google Benchmark appends "/iterations:3/manual_time" to the name, which
// is why the ratio at 826 uses that suffix.
BENCHMARK(BM_FromBase64String_PeakBytes)->UseManualTime()->Iterations(3);
BENCHMARK(BM_FromBase64String_ResultBytes)->UseManualTime()->Iterations(3);
// Arguments 0 and 1 select the two ANSI samples used by the ratios at 828 and 830.
BENCHMARK(BM_ToUriString)->Arg(0)->Arg(1);
BENCHMARK(BM_OnePassEscaper)->Arg(0)->Arg(1);

PELVANE_RATIO("ToByteArray(vector) vs block copy, 1 MiB", "BM_ToByteArrayVector",
              "BM_ToByteArray2Vector", 1.2);
PELVANE_RATIO("ToString(Array<Byte>) vs block copy, 1 MiB", "BM_ToStringByteArray",
              "BM_BlockCopyToString", 1.2);
// A target of 2.0 for FromBase64String over the library's buffer decoder.
PELVANE_RATIO("FromBase64String vs base64::decode, 1 MiB", "BM_FromBase64String",
              "BM_Base64BufferDecode", 2.0);
PELVANE_RATIO("FromBase64String peak memory / result size", "BM_FromBase64String_PeakBytes/iterations:3/manual_time",
              "BM_FromBase64String_ResultBytes/iterations:3/manual_time", 2.0);
PELVANE_RATIO("ToUriString vs one-pass escaper, Italian", "BM_ToUriString/0",
              "BM_OnePassEscaper/0", 1.5);
PELVANE_RATIO("ToUriString vs one-pass escaper, mixed", "BM_ToUriString/1",
              "BM_OnePassEscaper/1", 1.5);

}  // namespace
