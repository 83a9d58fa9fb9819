// The code-page conversions against ICU on the same text, ICU converting
// into a buffer reused across iterations with a converter opened once: the
// cheapest way to get the same units or bytes from it.
//
// Each direction is measured four ways, on the Italian and the mixed sample
// (1 MiB of the input's multibyte form; argument 0 or 1, see sample_text.h):
//   - the Windows functions as a caller uses them: the measuring call, then
//     the converting call into a reused buffer;
//   - each of the two calls alone, since the measuring call must be much
//     cheaper than the converting one;
//   - the Convert member, which also allocates its result;
//   - ICU.
// And the Convert members once more on 32 bytes, for the cost of a call.
#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/sample_text.h"
#include "pelvane/convert/convert.h"
#include "pelvane/platform/code_pages.h"
#include "ratio.h"

namespace {

using pelvane_bench::Sample;

// kLarge is 1 << 20 = 1048576, which is why that number ends the member and ICU benchmark names in
// the ratios below, e.g. "BM_Utf8ToUtf16_Icu/0/1048576".
constexpr std::size_t kLarge = 1 << 20;

// Argument 0 of every benchmark here picks the sample. The registration macros below only ever
// pass 0 or 1, which keeps the cast to Sample within the values it is given.
Sample SampleOf(const benchmark::State& state) { return static_cast<Sample>(state.range(0)); }

// Deleter that lets std::unique_ptr release an ICU converter with ucnv_close instead of delete.
struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// Opens one windows-1252 converter per benchmark run, before the timed loop, so the cost of
// opening it stays out of the measurement. The unique_ptr closes it when the benchmark returns.
std::unique_ptr<UConverter, ConverterCloser> Windows1252Converter() {
  UErrorCode status = U_ZERO_ERROR;
  return std::unique_ptr<UConverter, ConverterCloser>(ucnv_open("windows-1252", &status));
}

// ------------------------------------------------------------ UTF-8 -> UTF-16

void BM_Utf8ToUtf16_Windows(benchmark::State& state) {
  const std::string input = pelvane_bench::SampleUtf8(SampleOf(state), kLarge);
  const int length = static_cast<int>(input.size());
  // UTF-8 never yields more UTF-16 units than it has bytes: a four-byte sequence gives a surrogate
  // pair, which is two units. So input.size() units always suffice, and the buffer is made once
  // and reused.
  std::wstring out(input.size() + 1, L'\0');
  for (auto _ : state) {
    // With a null buffer and size 0, the call only returns the number of units needed. That count
    // is the exact size passed to the converting call, and both calls are timed in every
    // iteration.
    const int count = MultiByteToWideChar(CP_UTF8, 0, input.data(), length, nullptr, 0);
    benchmark::DoNotOptimize(MultiByteToWideChar(CP_UTF8, 0, input.data(), length, out.data(), count));
  }
  // Throughput is counted in input bytes, which here are the UTF-8 form.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_Utf8ToUtf16_Measure(benchmark::State& state) {
  const std::string input = pelvane_bench::SampleUtf8(SampleOf(state), kLarge);
  const int length = static_cast<int>(input.size());
  for (auto _ : state) {
    // Only the measuring call is timed here, so its cost can be set against
    // BM_Utf8ToUtf16_Convert, which times the converting call alone.
    benchmark::DoNotOptimize(MultiByteToWideChar(CP_UTF8, 0, input.data(), length, nullptr, 0));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_Utf8ToUtf16_Convert(benchmark::State& state) {
  const std::string input = pelvane_bench::SampleUtf8(SampleOf(state), kLarge);
  const int length = static_cast<int>(input.size());
  // The size is measured once, outside the loop, so each iteration times only the converting call
  // into an exactly sized buffer.
  const int count = MultiByteToWideChar(CP_UTF8, 0, input.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(count), L'\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(MultiByteToWideChar(CP_UTF8, 0, input.data(), length, out.data(), count));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_Utf8ToUtf16_Member(benchmark::State& state) {
  // Argument 1 sets the sample size, 1048576 or 32 bytes, so the same function also shows the cost
  // of one call on short text.
  const std::string input = pelvane_bench::SampleUtf8(SampleOf(state), static_cast<std::size_t>(state.range(1)));
  // The member builds and returns a new string on each call, so its allocation is in the time,
  // unlike the Windows and ICU rows, which reuse a buffer.
  for (auto _ : state) benchmark::DoNotOptimize(Convert::utf8_to_unicode(input));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_Utf8ToUtf16_Icu(benchmark::State& state) {
  const std::string input = pelvane_bench::SampleUtf8(SampleOf(state), static_cast<std::size_t>(state.range(1)));
  std::vector<UChar> out(input.size() + 1);
  for (auto _ : state) {
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The status is reset every iteration because an ICU call returns at once when given a status
    // that already holds an error. 0xFFFD makes ICU substitute U+FFFD for ill-formed UTF-8 instead
    // of failing, and length receives the number of units written.
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, input.data(),
                         static_cast<int32_t>(input.size()), 0xFFFD, nullptr, &status);
    benchmark::DoNotOptimize(length);
    // Observing the buffer keeps the compiler from treating the converted units as dead stores.
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

// ------------------------------------------------------------ UTF-16 -> UTF-8

void BM_Utf16ToUtf8_Windows(benchmark::State& state) {
  const std::wstring input = pelvane_bench::SampleWide(SampleOf(state), kLarge);
  const int length = static_cast<int>(input.size());
  // Each UTF-16 unit gives at most three UTF-8 bytes, and a surrogate pair gives four bytes for
  // two units. So three bytes per unit always fit.
  std::string out(input.size() * 3, '\0');
  for (auto _ : state) {
    // Same two-call pattern as the UTF-8 -> UTF-16 row: measure with a null buffer, then convert
    // into the reused buffer with that count.
    const int count =
        WideCharToMultiByte(CP_UTF8, 0, input.data(), length, nullptr, 0, nullptr, nullptr);
    benchmark::DoNotOptimize(WideCharToMultiByte(CP_UTF8, 0, input.data(), length, out.data(),
                                                 count, nullptr, nullptr));
  }
  // Throughput is counted as kLarge bytes rather than input.size() units, so this direction's
  // figures are in bytes of the sample's multibyte form.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLarge));
}

void BM_Utf16ToUtf8_Measure(benchmark::State& state) {
  const std::wstring input = pelvane_bench::SampleWide(SampleOf(state), kLarge);
  const int length = static_cast<int>(input.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        WideCharToMultiByte(CP_UTF8, 0, input.data(), length, nullptr, 0, nullptr, nullptr));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLarge));
}

void BM_Utf16ToUtf8_Convert(benchmark::State& state) {
  const std::wstring input = pelvane_bench::SampleWide(SampleOf(state), kLarge);
  const int length = static_cast<int>(input.size());
  // Measured once, before the loop, as in BM_Utf8ToUtf16_Convert.
  const int count =
      WideCharToMultiByte(CP_UTF8, 0, input.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(count), '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(WideCharToMultiByte(CP_UTF8, 0, input.data(), length, out.data(),
                                                 count, nullptr, nullptr));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLarge));
}

void BM_Utf16ToUtf8_Member(benchmark::State& state) {
  const std::wstring input = pelvane_bench::SampleWide(SampleOf(state), static_cast<std::size_t>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(Convert::unicode_to_utf8(input));
  // Bytes are counted as the requested sample size from argument 1, matching the kLarge count of
  // the other UTF-16 -> UTF-8 rows, not input.size().
  state.SetBytesProcessed(state.iterations() * state.range(1));
}

void BM_Utf16ToUtf8_Icu(benchmark::State& state) {
  // ICU takes char16_t text, so the same sample is fetched as a std::u16string rather than a
  // std::wstring.
  const std::u16string input = pelvane_bench::SampleUtf16(SampleOf(state), static_cast<std::size_t>(state.range(1)));
  // Three bytes per unit plus one spare, by the same bound as the Windows buffer.
  std::vector<char> out(input.size() * 3 + 1);
  for (auto _ : state) {
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, input.data(),
                       static_cast<int32_t>(input.size()), 0xFFFD, nullptr, &status);
    benchmark::DoNotOptimize(length);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(1));
}

// ------------------------------------------------------ Windows-1252 -> UTF-16

void BM_AnsiToUtf16_Windows(benchmark::State& state) {
  const std::string input = pelvane_bench::SampleAnsi(SampleOf(state), kLarge);
  const int length = static_cast<int>(input.size());
  // The buffer holds one UTF-16 unit per input byte, the size the measuring call's count is
  // written into.
  std::wstring out(input.size(), L'\0');
  for (auto _ : state) {
    const int count = MultiByteToWideChar(CP_ACP, 0, input.data(), length, nullptr, 0);
    benchmark::DoNotOptimize(MultiByteToWideChar(CP_ACP, 0, input.data(), length, out.data(), count));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_AnsiToUtf16_Measure(benchmark::State& state) {
  const std::string input = pelvane_bench::SampleAnsi(SampleOf(state), kLarge);
  const int length = static_cast<int>(input.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(MultiByteToWideChar(CP_ACP, 0, input.data(), length, nullptr, 0));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_AnsiToUtf16_Convert(benchmark::State& state) {
  const std::string input = pelvane_bench::SampleAnsi(SampleOf(state), kLarge);
  const int length = static_cast<int>(input.size());
  std::wstring out(input.size(), L'\0');
  for (auto _ : state) {
    // The size passed is the input length, the same size out was made with, so this row needs no
    // measuring call before the loop.
    benchmark::DoNotOptimize(MultiByteToWideChar(CP_ACP, 0, input.data(), length, out.data(), length));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_AnsiToUtf16_Member(benchmark::State& state) {
  const std::string input = pelvane_bench::SampleAnsi(SampleOf(state), static_cast<std::size_t>(state.range(1)));
  // The member allocates its result on each call, as in the UTF-8 member rows.
  for (auto _ : state) benchmark::DoNotOptimize(Convert::ansi_to_utf16(input));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_AnsiToUtf16_Icu(benchmark::State& state) {
  const std::string input = pelvane_bench::SampleAnsi(SampleOf(state), static_cast<std::size_t>(state.range(1)));
  // One converter serves every iteration. ucnv_toUChars reuses it, and the status is reset per
  // call for the same ICU reason as above.
  const auto converter = Windows1252Converter();
  std::vector<UChar> out(input.size() + 1);
  for (auto _ : state) {
    UErrorCode status = U_ZERO_ERROR;
    // The return value is the output length, kept alive through DoNotOptimize as the Windows rows
    // keep theirs.
    benchmark::DoNotOptimize(ucnv_toUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                                           input.data(), static_cast<int32_t>(input.size()), &status));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

// ------------------------------------------------------ UTF-16 -> Windows-1252

void BM_Utf16ToAnsi_Windows(benchmark::State& state) {
  // The wide sample comes from the same selection, for conversion down to the code page.
  const std::wstring input = pelvane_bench::SampleAnsiWide(SampleOf(state), kLarge);
  const int length = static_cast<int>(input.size());
  // The output buffer is sized at one byte per input unit.
  std::string out(input.size(), '\0');
  for (auto _ : state) {
    const int count =
        WideCharToMultiByte(CP_ACP, 0, input.data(), length, nullptr, 0, nullptr, nullptr);
    benchmark::DoNotOptimize(WideCharToMultiByte(CP_ACP, 0, input.data(), length, out.data(),
                                                 count, nullptr, nullptr));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_Utf16ToAnsi_Measure(benchmark::State& state) {
  const std::wstring input = pelvane_bench::SampleAnsiWide(SampleOf(state), kLarge);
  const int length = static_cast<int>(input.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        WideCharToMultiByte(CP_ACP, 0, input.data(), length, nullptr, 0, nullptr, nullptr));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_Utf16ToAnsi_Convert(benchmark::State& state) {
  const std::wstring input = pelvane_bench::SampleAnsiWide(SampleOf(state), kLarge);
  const int length = static_cast<int>(input.size());
  std::string out(input.size(), '\0');
  for (auto _ : state) {
    // Passes length as the output size, matching the input.size() bytes out was made with, so no
    // count is measured.
    benchmark::DoNotOptimize(WideCharToMultiByte(CP_ACP, 0, input.data(), length, out.data(),
                                                 length, nullptr, nullptr));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_Utf16ToAnsi_Member(benchmark::State& state) {
  const std::wstring input = pelvane_bench::SampleAnsiWide(SampleOf(state), static_cast<std::size_t>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(Convert::unicode_to_ansi(input));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_Utf16ToAnsi_Icu(benchmark::State& state) {
  // The char16_t form of the same sample, for ICU.
  const std::u16string input = pelvane_bench::SampleAnsiUtf16(SampleOf(state), static_cast<std::size_t>(state.range(1)));
  const auto converter = Windows1252Converter();
  // One byte per unit plus one spare.
  std::vector<char> out(input.size() + 1);
  for (auto _ : state) {
    UErrorCode status = U_ZERO_ERROR;
    // ucnv_fromUChars writes into the reused buffer and returns the byte length, which
    // DoNotOptimize keeps.
    benchmark::DoNotOptimize(ucnv_fromUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                                             input.data(), static_cast<int32_t>(input.size()), &status));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

// 32 bytes, short enough to show what one member call costs rather than what its bytes cost.
constexpr int kSmall = 32;

// Registers arguments 0 and 1, giving names that end in "/0" and "/1".
#define PELVANE_BOTH_SAMPLES(bench) BENCHMARK(bench)->Arg(0)->Arg(1)
// Registers both samples at kLarge and only sample 0 at kSmall, giving names such as
// "BM_Utf8ToUtf16_Member/0/1048576" and "BM_Utf8ToUtf16_Member/0/32". The ICU rows use the same
// pairs, so every member row has a baseline with matching arguments.
#define PELVANE_MEMBER_ROWS(bench) \
  BENCHMARK(bench)->Args({0, kLarge})->Args({1, kLarge})->Args({0, kSmall})

// The Windows, measuring and converting rows take no size argument and always use kLarge.
PELVANE_BOTH_SAMPLES(BM_Utf8ToUtf16_Windows);
PELVANE_BOTH_SAMPLES(BM_Utf8ToUtf16_Measure);
PELVANE_BOTH_SAMPLES(BM_Utf8ToUtf16_Convert);
PELVANE_MEMBER_ROWS(BM_Utf8ToUtf16_Member);
// ICU is registered with the member's argument pairs, since both are read through state.range(1).
PELVANE_MEMBER_ROWS(BM_Utf8ToUtf16_Icu);
PELVANE_BOTH_SAMPLES(BM_Utf16ToUtf8_Windows);
PELVANE_BOTH_SAMPLES(BM_Utf16ToUtf8_Measure);
PELVANE_BOTH_SAMPLES(BM_Utf16ToUtf8_Convert);
PELVANE_MEMBER_ROWS(BM_Utf16ToUtf8_Member);
PELVANE_MEMBER_ROWS(BM_Utf16ToUtf8_Icu);
PELVANE_BOTH_SAMPLES(BM_AnsiToUtf16_Windows);
PELVANE_BOTH_SAMPLES(BM_AnsiToUtf16_Measure);
PELVANE_BOTH_SAMPLES(BM_AnsiToUtf16_Convert);
PELVANE_MEMBER_ROWS(BM_AnsiToUtf16_Member);
PELVANE_MEMBER_ROWS(BM_AnsiToUtf16_Icu);
PELVANE_BOTH_SAMPLES(BM_Utf16ToAnsi_Windows);
PELVANE_BOTH_SAMPLES(BM_Utf16ToAnsi_Measure);
PELVANE_BOTH_SAMPLES(BM_Utf16ToAnsi_Convert);
PELVANE_MEMBER_ROWS(BM_Utf16ToAnsi_Member);
// Every direction thus has five functions registered, three by sample only and two by sample and
// size.
PELVANE_MEMBER_ROWS(BM_Utf16ToAnsi_Icu);

#undef PELVANE_BOTH_SAMPLES
#undef PELVANE_MEMBER_ROWS

// Every direction: the Windows calls and the member against ICU (target
// 1.0), the measuring call against the converting one (target 1/3), on both
// samples; the members on 32 bytes are reported only.
PELVANE_RATIO("UTF-8->UTF-16 Windows calls vs ICU, Italian", "BM_Utf8ToUtf16_Windows/0",
              "BM_Utf8ToUtf16_Icu/0/1048576", 1.0);
// Each name must match a registered name exactly: the function name and its arguments joined by
// '/'.
PELVANE_RATIO("UTF-8->UTF-16 Windows calls vs ICU, mixed", "BM_Utf8ToUtf16_Windows/1",
              "BM_Utf8ToUtf16_Icu/1/1048576", 1.0);
PELVANE_RATIO("UTF-8->UTF-16 member vs ICU, Italian", "BM_Utf8ToUtf16_Member/0/1048576",
              "BM_Utf8ToUtf16_Icu/0/1048576", 1.0);
PELVANE_RATIO("UTF-8->UTF-16 member vs ICU, mixed", "BM_Utf8ToUtf16_Member/1/1048576",
              "BM_Utf8ToUtf16_Icu/1/1048576", 1.0);
// Both sides of this ratio are the Windows calls alone: the measuring call over the converting
// call, with a target of 1.0 / 3.
PELVANE_RATIO("UTF-8->UTF-16 measuring / converting call, Italian", "BM_Utf8ToUtf16_Measure/0",
              "BM_Utf8ToUtf16_Convert/0", 1.0 / 3);
PELVANE_RATIO("UTF-8->UTF-16 measuring / converting call, mixed", "BM_Utf8ToUtf16_Measure/1",
              "BM_Utf8ToUtf16_Convert/1", 1.0 / 3);
PELVANE_RATIO("UTF-8->UTF-16 member vs ICU, 32 B", "BM_Utf8ToUtf16_Member/0/32",
              "BM_Utf8ToUtf16_Icu/0/32", 0);
// The UTF-16 -> UTF-8 ratios follow the same order as those above: Windows calls, member,
// measuring against converting, then 32 bytes.
PELVANE_RATIO("UTF-16->UTF-8 Windows calls vs ICU, Italian", "BM_Utf16ToUtf8_Windows/0",
              "BM_Utf16ToUtf8_Icu/0/1048576", 1.0);
PELVANE_RATIO("UTF-16->UTF-8 Windows calls vs ICU, mixed", "BM_Utf16ToUtf8_Windows/1",
              "BM_Utf16ToUtf8_Icu/1/1048576", 1.0);
PELVANE_RATIO("UTF-16->UTF-8 member vs ICU, Italian", "BM_Utf16ToUtf8_Member/0/1048576",
              "BM_Utf16ToUtf8_Icu/0/1048576", 1.0);
PELVANE_RATIO("UTF-16->UTF-8 member vs ICU, mixed", "BM_Utf16ToUtf8_Member/1/1048576",
              "BM_Utf16ToUtf8_Icu/1/1048576", 1.0);
PELVANE_RATIO("UTF-16->UTF-8 measuring / converting call, Italian", "BM_Utf16ToUtf8_Measure/0",
              "BM_Utf16ToUtf8_Convert/0", 1.0 / 3);
PELVANE_RATIO("UTF-16->UTF-8 measuring / converting call, mixed", "BM_Utf16ToUtf8_Measure/1",
              "BM_Utf16ToUtf8_Convert/1", 1.0 / 3);
PELVANE_RATIO("UTF-16->UTF-8 member vs ICU, 32 B", "BM_Utf16ToUtf8_Member/0/32",
              "BM_Utf16ToUtf8_Icu/0/32", 0);
// The same seven ratios again for windows-1252 -> UTF-16.
PELVANE_RATIO("1252->UTF-16 Windows calls vs ICU, Italian", "BM_AnsiToUtf16_Windows/0",
              "BM_AnsiToUtf16_Icu/0/1048576", 1.0);
PELVANE_RATIO("1252->UTF-16 Windows calls vs ICU, mixed", "BM_AnsiToUtf16_Windows/1",
              "BM_AnsiToUtf16_Icu/1/1048576", 1.0);
PELVANE_RATIO("1252->UTF-16 member vs ICU, Italian", "BM_AnsiToUtf16_Member/0/1048576",
              "BM_AnsiToUtf16_Icu/0/1048576", 1.0);
PELVANE_RATIO("1252->UTF-16 member vs ICU, mixed", "BM_AnsiToUtf16_Member/1/1048576",
              "BM_AnsiToUtf16_Icu/1/1048576", 1.0);
PELVANE_RATIO("1252->UTF-16 measuring / converting call, Italian", "BM_AnsiToUtf16_Measure/0",
              "BM_AnsiToUtf16_Convert/0", 1.0 / 3);
PELVANE_RATIO("1252->UTF-16 measuring / converting call, mixed", "BM_AnsiToUtf16_Measure/1",
              "BM_AnsiToUtf16_Convert/1", 1.0 / 3);
PELVANE_RATIO("1252->UTF-16 member vs ICU, 32 B", "BM_AnsiToUtf16_Member/0/32",
              "BM_AnsiToUtf16_Icu/0/32", 0);
// And once more for UTF-16 -> windows-1252.
PELVANE_RATIO("UTF-16->1252 Windows calls vs ICU, Italian", "BM_Utf16ToAnsi_Windows/0",
              "BM_Utf16ToAnsi_Icu/0/1048576", 1.0);
PELVANE_RATIO("UTF-16->1252 Windows calls vs ICU, mixed", "BM_Utf16ToAnsi_Windows/1",
              "BM_Utf16ToAnsi_Icu/1/1048576", 1.0);
PELVANE_RATIO("UTF-16->1252 member vs ICU, Italian", "BM_Utf16ToAnsi_Member/0/1048576",
              "BM_Utf16ToAnsi_Icu/0/1048576", 1.0);
PELVANE_RATIO("UTF-16->1252 member vs ICU, mixed", "BM_Utf16ToAnsi_Member/1/1048576",
              "BM_Utf16ToAnsi_Icu/1/1048576", 1.0);
PELVANE_RATIO("UTF-16->1252 measuring / converting call, Italian", "BM_Utf16ToAnsi_Measure/0",
              "BM_Utf16ToAnsi_Convert/0", 1.0 / 3);
PELVANE_RATIO("UTF-16->1252 measuring / converting call, mixed", "BM_Utf16ToAnsi_Measure/1",
              "BM_Utf16ToAnsi_Convert/1", 1.0 / 3);
// Only sample 0 has a 32-byte row, since PELVANE_MEMBER_ROWS registers no small row for the mixed
// sample.
PELVANE_RATIO("UTF-16->1252 member vs ICU, 32 B", "BM_Utf16ToAnsi_Member/0/32",
              "BM_Utf16ToAnsi_Icu/0/32", 0);

}  // namespace
