// Inputs of the convert benchmarks: mostly-ASCII Italian prose, and mixed
// text in which about a fifth of the code points are not ASCII.
//
// The mixed UTF text puts Greek and Cyrillic words (two-byte UTF-8), CJK and
// the euro sign (three bytes) and emoji (four bytes, a surrogate pair) among
// the Italian words; the mixed ANSI text puts words full of the accented
// letters, quotes and dashes of Windows-1252 among them. Both are cut to a
// byte length in the form a conversion reads, never inside a character.
#pragma once

#include <cstddef>
#include <string>

namespace pelvane_bench {

enum class Sample { kItalian = 0, kMixed = 1 };

const char* SampleName(Sample sample);

// `bytes` bytes (or a few less) of the sample as UTF-8, and the same text
// as UTF-16 in char16_t and in wchar_t.
std::string SampleUtf8(Sample sample, std::size_t bytes);
std::u16string SampleUtf16(Sample sample, std::size_t utf8_bytes);
std::wstring SampleWide(Sample sample, std::size_t utf8_bytes);

// `bytes` bytes of the sample as Windows-1252; every character of it is in
// the code page.
std::string SampleAnsi(Sample sample, std::size_t bytes);
std::u16string SampleAnsiUtf16(Sample sample, std::size_t ansi_bytes);
std::wstring SampleAnsiWide(Sample sample, std::size_t ansi_bytes);

}  // namespace pelvane_bench
