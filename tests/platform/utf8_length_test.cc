// The measuring pass of UTF-8 against ICU's strict decoder, for every SIMD
// target: the unit count for well-formed text, kIllFormedUtf8 for the rest.
#include "pelvane/platform/utf8_length.h"

#include <unicode/ustring.h>

#include <random>
#include <string>

#include "gtest/gtest.h"
#include "tests/support/simd_targets.h"

namespace {

using pelvane::platform::kIllFormedUtf8;
using pelvane::platform::Utf16LengthOfWellFormedUtf8;

// ICU without substitution: the length when the text is well-formed.
std::size_t IcuLength(const std::string& bytes) {
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(nullptr, 0, &length, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) status = U_ZERO_ERROR;
  return U_SUCCESS(status) ? static_cast<std::size_t>(length) : kIllFormedUtf8;
}

// Each call copies the text to a block of exactly its size, so that the
// sanitizer sees any read past it.
std::size_t Length(const std::string& text) {
  const auto copy = std::make_unique<char[]>(text.size());
  std::copy(text.begin(), text.end(), copy.get());
  return Utf16LengthOfWellFormedUtf8(std::string_view(copy.get(), text.size()));
}

class Utf8LengthTest : public pelvane_test::EverySimdTarget {};
PELVANE_INSTANTIATE_FOR_EVERY_SIMD_TARGET(Utf8LengthTest);

// Each sequence, well-formed or not, at every place of ASCII and of
// two-byte text of every length up to 136 bytes: every split across the 16-,
// 32- and 64-byte blocks, and sequences cut short by the end.
TEST_P(Utf8LengthTest, EverySequenceAtEveryPlace) {
  const std::string sequences[] = {
      "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xE2\x82\xAC", "\xED\x9F\xBF", "\xEE\x80\x80",
      "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF3\xBF\xBF\xBF", "\xF4\x8F\xBF\xBF",
      "\xC2", "\xE2\x82", "\xF0\x9F\x98", "\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80",
      "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xF8\x88\x80\x80\x80",
      "\x80", "\xBF", "\xC2\x80\x80", "\xE2\x82\xAC\xAC", "\xFF"};
  for (const char* filler : {"a", "\xC3\xA9"}) {
    for (std::size_t length = 0; length <= 136; ++length) {
      std::string base;
      while (base.size() + std::char_traits<char>::length(filler) <= length) base += filler;
      base.resize(length, 'z');
      ASSERT_EQ(Length(base), IcuLength(base));
      for (const std::string& sequence : sequences) {
        for (std::size_t at = 0; at + sequence.size() <= length; ++at) {
          std::string text = base;
          text.replace(at, sequence.size(), sequence);
          ASSERT_EQ(Length(text), IcuLength(text)) << testing::PrintToString(text);
        }
      }
    }
  }
}

TEST_P(Utf8LengthTest, RandomAndMutatedText) {
  const std::string pieces[] = {"a", "abcdefgh", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                "\xCE\xBB", "\xE6\x97\xA5"};
  std::mt19937 random(8);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    const std::size_t target = static_cast<std::size_t>(round % 300);
    while (text.size() < target) text += pieces[pick(random)];
    if (round % 2 == 1 && !text.empty()) {
      text[random() % text.size()] = static_cast<char>(random());
    }
    ASSERT_EQ(Length(text), IcuLength(text)) << testing::PrintToString(text);
  }
}

}  // namespace
