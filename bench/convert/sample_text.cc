/*
 * Builds the benchmark texts from one Italian paragraph, either repeated or mixed with foreign or
 * accented words by Mix, then cut to a byte count without splitting a character. The UTF-16 forms
 * come from ICU's u_strFromUTF8, and the wide forms copy those units one by one. The Windows-1252
 * forms pass UTF-8 through UTF-16 and an ICU windows-1252 converter. SampleAnsiUtf16 converts that
 * ANSI text back, so both sides of an ANSI conversion see the same characters.
 */
#include "convert/sample_text.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace pelvane_bench {
namespace {

// Its non-ASCII letters (à, è, é, ù, ò) all exist in Windows-1252, so the Italian sample also
// converts to ANSI.
constexpr char kParagraph[] =
    "Nel mezzo del cammin di nostra vita mi ritrovai per una selva oscura, "
    "perch\u00e9 la diritta via era smarrita. Ahi quanto a dir qual era \u00e8 cosa dura "
    "esta selva selvaggia e aspra e forte che nel pensier rinova la paura! "
    "Tant'\u00e8 amara che poco \u00e8 pi\u00f9 morte; ma per trattar del ben ch'i' vi trovai, "
    "dir\u00f2 de l'altre cose ch'i' v'ho scorte. Citt\u00e0, virt\u00f9, libert\u00e0. ";

// Words of 2-, 3- and 4-byte UTF-8 sequences.
const char* const kForeign[] = {
    "\u03bb\u03cc\u03b3\u03bf\u03c2",               // Greek
    "\u0441\u043b\u043e\u0432\u043e",               // Cyrillic
    "\u65e5\u672c\u8a9e",                           // CJK
    "\u20ac",                                       // euro sign
    "\U0001F600",                                   // emoji
    "\u03ba\u03b1\u03bb\u03ae",                     // Greek
    "\u4e2d\u6587\u5b57",                           // CJK
    "\U0001F44D\U0001F3FD",                         // emoji with modifier
};

// Words of Windows-1252, in UTF-8.
const char* const kAccented[] = {
    "citt\u00e0", "perch\u00e9", "\u201cpi\u00f9\u201d", "\u20ac", "gar\u00e7on", "\u0153uvre",
    "na\u00efve", "d\u00e9j\u00e0", "Stra\u00dfe", "\u2026", "\u2013", "\u00e0\u00e8\u00e9\u00ec\u00f2\u00f9",
};

// Italian words with some replaced by others, `every` words in on average,
// until `bytes` bytes of UTF-8.
template <std::size_t N>
std::string Mix(const char* const (&others)[N], int every, std::size_t bytes) {
  // Each word keeps its trailing space, and the paragraph ends in a space, so no partial word is
  // left in `word`.
  std::vector<std::string> words;
  std::string word;
  for (const char c : std::string(kParagraph)) {
    word.push_back(c);
    if (c == ' ') {
      words.push_back(word);
      word.clear();
    }
  }
  // A fixed seed gives the same text on every run, so timings compare across runs.
  std::mt19937 random(2026);
  // Draws 0 with chance 1/every; with every = 3, about one word in three is replaced.
  std::uniform_int_distribution<int> pick_every(0, every - 1);
  std::uniform_int_distribution<std::size_t> pick_other(0, N - 1);
  std::string text;
  // `w` advances on every step, so a replacement takes the place of that paragraph word. The loop
  // stops once `bytes` is reached, which can overshoot by one word that Utf8Of then cuts.
  for (std::size_t w = 0; text.size() < bytes; w = (w + 1) % words.size()) {
    text += pick_every(random) == 0 ? std::string(others[pick_other(random)]) + " " : words[w];
  }
  return text;
}

std::string Utf8Of(Sample sample, std::size_t bytes) {
  std::string utf8;
  if (sample == Sample::kItalian) {
    while (utf8.size() < bytes) utf8 += kParagraph;
  } else {
    utf8 = Mix(kForeign, 3, bytes);
  }
  // The cut can land inside a multi-byte character, so the next two steps back up to a whole one.
  utf8.resize(bytes);
  // Never inside a character.
  while (!utf8.empty() && (static_cast<unsigned char>(utf8.back()) & 0xC0) == 0x80) utf8.pop_back();
  if (!utf8.empty() && static_cast<unsigned char>(utf8.back()) >= 0xC0) utf8.pop_back();
  return utf8;
}

std::u16string ToUtf16(const std::string& utf8) {
  // UTF-16 never needs more units than UTF-8 has bytes, so one unit per byte plus one always fits.
  std::u16string units(utf8.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length, utf8.data(),
                static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) throw std::runtime_error("sample is not UTF-8");
  units.resize(static_cast<std::size_t>(length));
  return units;
}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

}  // namespace

const char* SampleName(Sample sample) { return sample == Sample::kItalian ? "Italian" : "mixed"; }

std::string SampleUtf8(Sample sample, std::size_t bytes) { return Utf8Of(sample, bytes); }

std::u16string SampleUtf16(Sample sample, std::size_t utf8_bytes) {
  return ToUtf16(Utf8Of(sample, utf8_bytes));
}

std::wstring SampleWide(Sample sample, std::size_t utf8_bytes) {
  const std::u16string units = SampleUtf16(sample, utf8_bytes);
  // Each char16_t becomes one wchar_t, so surrogate pairs stay two elements even where wchar_t is
  // 32 bits wide.
  return std::wstring(units.begin(), units.end());
}

std::string SampleAnsi(Sample sample, std::size_t bytes) {
  // Enough UTF-8 for `bytes` characters, converted by ICU.
  const std::string utf8 =
      sample == Sample::kItalian ? Utf8Of(sample, bytes * 2) : Mix(kAccented, 2, bytes * 2);
  const std::u16string units = ToUtf16(utf8);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open("windows-1252", &status));
  // Two bytes per UTF-16 unit plus one is ample, because a Windows-1252 character takes one byte.
  std::string ansi(units.size() * 2 + 1, '\0');
  const int32_t n = ucnv_fromUChars(converter.get(), ansi.data(), static_cast<int32_t>(ansi.size()),
                                    units.data(), static_cast<int32_t>(units.size()), &status);
  if (U_FAILURE(status)) throw std::runtime_error("sample is not Windows-1252");
  ansi.resize(static_cast<std::size_t>(n));
  // Each character is one byte, so cutting to exactly `bytes` never splits one.
  ansi.resize(bytes);
  return ansi;
}

std::u16string SampleAnsiUtf16(Sample sample, std::size_t ansi_bytes) {
  const std::string ansi = SampleAnsi(sample, ansi_bytes);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open("windows-1252", &status));
  // One UTF-16 unit per ANSI byte, plus one spare.
  std::u16string units(ansi.size() + 1, u'\0');
  const int32_t n = ucnv_toUChars(converter.get(), units.data(), static_cast<int32_t>(units.size()),
                                  ansi.data(), static_cast<int32_t>(ansi.size()), &status);
  units.resize(static_cast<std::size_t>(n));
  return units;
}

std::wstring SampleAnsiWide(Sample sample, std::size_t ansi_bytes) {
  const std::u16string units = SampleAnsiUtf16(sample, ansi_bytes);
  return std::wstring(units.begin(), units.end());
}

}  // namespace pelvane_bench
