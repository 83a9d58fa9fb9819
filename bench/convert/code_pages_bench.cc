// Convert's code-page members against direct ICU calls on the same input.
//
// The input is mostly-ASCII Italian text, in Windows-1252, UTF-8 or UTF-16 as
// each conversion reads it: 1 MiB for throughput, and 32 bytes for the cost
// of a call. The ICU baselines convert into a fresh, unfilled buffer with a
// converter opened once, the cheapest way to get the same units or bytes;
// Convert's members measure, fill and convert, as the Windows calls require.
#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <memory>
#include <string>

#include "pelvane/convert/convert.h"
#include "ratio.h"

namespace {

constexpr char kParagraph[] =
    "Nel mezzo del cammin di nostra vita mi ritrovai per una selva oscura, "
    "perch\u00e9 la diritta via era smarrita. Ahi quanto a dir qual era \u00e8 cosa dura "
    "esta selva selvaggia e aspra e forte che nel pensier rinova la paura! "
    "Tant'\u00e8 amara che poco \u00e8 pi\u00f9 morte; ma per trattar del ben ch'i' vi trovai, "
    "dir\u00f2 de l'altre cose ch'i' v'ho scorte. Citt\u00e0, virt\u00f9, libert\u00e0. ";

// The Italian text as UTF-16, cut to `bytes` bytes of UTF-8.
std::u16string ItalianUtf16(std::size_t bytes) {
  std::string utf8;
  while (utf8.size() < bytes) utf8 += kParagraph;
  utf8.resize(bytes);
  while (!utf8.empty() && (static_cast<unsigned char>(utf8.back()) & 0xC0) == 0x80) utf8.pop_back();
  if (!utf8.empty() && static_cast<unsigned char>(utf8.back()) >= 0xC0) utf8.pop_back();
  std::u16string units(utf8.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length, utf8.data(),
                static_cast<int32_t>(utf8.size()), &status);
  units.resize(static_cast<std::size_t>(length));
  return units;
}

std::string ItalianUtf8(std::size_t bytes) {
  const std::u16string units = ItalianUtf16(bytes);
  std::string utf8(units.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &length, units.data(),
              static_cast<int32_t>(units.size()), &status);
  utf8.resize(static_cast<std::size_t>(length));
  return utf8;
}

std::string ItalianAnsi(std::size_t bytes) {
  std::string ansi;
  for (const char16_t unit : ItalianUtf16(bytes * 2)) {
    ansi.push_back(static_cast<char>(unit));  // all of it is Latin-1
    if (ansi.size() == bytes) break;
  }
  return ansi;
}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

void BM_AnsiToUtf16(benchmark::State& state) {
  const std::string input = ItalianAnsi(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Convert::ansi_to_utf16(input));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_IcuWindows1252ToUChars(benchmark::State& state) {
  const std::string input = ItalianAnsi(static_cast<std::size_t>(state.range(0)));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open("windows-1252", &status));
  const auto capacity = static_cast<int32_t>(input.size() + 1);
  for (auto _ : state) {
    std::unique_ptr<UChar[]> out(new UChar[static_cast<std::size_t>(capacity)]);
    status = U_ZERO_ERROR;
    benchmark::DoNotOptimize(ucnv_toUChars(converter.get(), out.get(), capacity, input.data(),
                                           static_cast<int32_t>(input.size()), &status));
    benchmark::DoNotOptimize(out.get());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Utf8ToUnicode(benchmark::State& state) {
  const std::string input = ItalianUtf8(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Convert::utf8_to_unicode(input));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_IcuStrFromUtf8(benchmark::State& state) {
  const std::string input = ItalianUtf8(static_cast<std::size_t>(state.range(0)));
  const auto capacity = static_cast<int32_t>(input.size() + 1);
  for (auto _ : state) {
    std::unique_ptr<UChar[]> out(new UChar[static_cast<std::size_t>(capacity)]);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.get(), capacity, &length, input.data(),
                         static_cast<int32_t>(input.size()), 0xFFFD, nullptr, &status);
    benchmark::DoNotOptimize(length);
    benchmark::DoNotOptimize(out.get());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_UnicodeToUtf8(benchmark::State& state) {
  const std::u16string units = ItalianUtf16(static_cast<std::size_t>(state.range(0)));
  const std::wstring input(units.begin(), units.end());
  for (auto _ : state) benchmark::DoNotOptimize(Convert::unicode_to_utf8(input));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_IcuStrToUtf8(benchmark::State& state) {
  const std::u16string input = ItalianUtf16(static_cast<std::size_t>(state.range(0)));
  const auto capacity = static_cast<int32_t>(input.size() * 3 + 1);
  for (auto _ : state) {
    std::unique_ptr<char[]> out(new char[static_cast<std::size_t>(capacity)]);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.get(), capacity, &length, input.data(),
                       static_cast<int32_t>(input.size()), 0xFFFD, nullptr, &status);
    benchmark::DoNotOptimize(length);
    benchmark::DoNotOptimize(out.get());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr int kLarge = 1 << 20;
constexpr int kSmall = 32;

BENCHMARK(BM_AnsiToUtf16)->Arg(kLarge)->Arg(kSmall);
BENCHMARK(BM_IcuWindows1252ToUChars)->Arg(kLarge)->Arg(kSmall);
BENCHMARK(BM_Utf8ToUnicode)->Arg(kLarge)->Arg(kSmall);
BENCHMARK(BM_IcuStrFromUtf8)->Arg(kLarge)->Arg(kSmall);
BENCHMARK(BM_UnicodeToUtf8)->Arg(kLarge)->Arg(kSmall);
BENCHMARK(BM_IcuStrToUtf8)->Arg(kLarge)->Arg(kSmall);

PELVANE_RATIO("ansi_to_utf16 vs ICU windows-1252, 1 MiB", "BM_AnsiToUtf16/1048576",
              "BM_IcuWindows1252ToUChars/1048576", 1.3);
PELVANE_RATIO("ansi_to_utf16 vs ICU windows-1252, 32 B", "BM_AnsiToUtf16/32",
              "BM_IcuWindows1252ToUChars/32", 0);
PELVANE_RATIO("utf8_to_unicode vs ICU u_strFromUTF8WithSub, 1 MiB", "BM_Utf8ToUnicode/1048576",
              "BM_IcuStrFromUtf8/1048576", 1.3);
PELVANE_RATIO("utf8_to_unicode vs ICU u_strFromUTF8WithSub, 32 B", "BM_Utf8ToUnicode/32",
              "BM_IcuStrFromUtf8/32", 0);
PELVANE_RATIO("unicode_to_utf8 vs ICU u_strToUTF8WithSub, 1 MiB", "BM_UnicodeToUtf8/1048576",
              "BM_IcuStrToUtf8/1048576", 1.3);
PELVANE_RATIO("unicode_to_utf8 vs ICU u_strToUTF8WithSub, 32 B", "BM_UnicodeToUtf8/32",
              "BM_IcuStrToUtf8/32", 0);

}  // namespace
