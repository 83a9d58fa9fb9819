/*
 * Checks Convert::FromBase64String. Padded text in the standard alphabet must decode to the same
 * bytes as a reference decoder. Tab, line feed, carriage return and space are skipped anywhere,
 * and text that is empty or only white space gives an empty array. Every other shape throws
 * FormatException. Decode pins the returned array and copies it into a vector, so results compare
 * with ==.
 */
#include "pelvane/platform/dotnet/system_convert.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "pelvane/platform/dotnet/exception.h"

namespace {

using System::Byte;

std::vector<Byte> Decode(const std::u16string& text) {
  const auto pinned = System::Convert::FromBase64String(System::String(text)).Pin();
  return std::vector<Byte>(pinned.begin(), pinned.end());
}

// Expected bytes from python3's base64.b64decode.
TEST(FromBase64StringTest, DecodesPaddedText) {
  struct Case {
    std::u16string text;
    std::vector<Byte> bytes;
  };
  const Case cases[] = {
      {u"TWFu", {0x4D, 0x61, 0x6E}},
      {u"TWE=", {0x4D, 0x61}},
      {u"TQ==", {0x4D}},
      {u"+/+/", {0xFB, 0xFF, 0xBF}},
      {u"//79TWFu", {0xFF, 0xFE, 0xFD, 0x4D, 0x61, 0x6E}},
      {u"TR==", {0x4D}},   // leftover bits before the padding are dropped
      {u"TWF=", {0x4D, 0x61}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.bytes);
}

// python3: base64.encodebytes(bytes(range(256))), MIME lines of 76.
TEST(FromBase64StringTest, DecodesEveryByteValueAcrossLineBreaks) {
  const std::u16string text =
      u"AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4\n"
      u"OTo7PD0+P0BBQkNERUZHSElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3Bx\n"
      u"cnN0dXZ3eHl6e3x9fn+AgYKDhIWGh4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6ChoqOkpaanqKmq\n"
      u"q6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj\n"
      u"5OXm5+jp6uvs7e7v8PHy8/T19vf4+fr7/P3+/w==\n";
  std::vector<Byte> every(256);
  for (int b = 0; b < 256; ++b) every[static_cast<std::size_t>(b)] = static_cast<Byte>(b);
  // 256 bytes take 86 groups of four characters, and the last group holds one byte and so ends in
  // two pads.
  EXPECT_EQ(Decode(text), every);
}

TEST(FromBase64StringTest, SkipsTabLineFeedCarriageReturnAndSpaceAnywhere) {
  const std::vector<Byte> man = {0x4D, 0x61, 0x6E};
  EXPECT_EQ(Decode(u" T W\tF\r\nu "), man);
  // White space is skipped even between the two pads.
  EXPECT_EQ(Decode(u"TQ= =\n"), std::vector<Byte>{0x4D});
  EXPECT_EQ(Decode(u"T\tQ\r=\n= "), std::vector<Byte>{0x4D});
}

TEST(FromBase64StringTest, EmptyOrWhiteSpaceOnlyTextGivesAnEmptyArray) {
  EXPECT_EQ(System::Convert::FromBase64String(System::String(u"")).Length(), 0);
  EXPECT_EQ(System::Convert::FromBase64String(System::String(u" \t\r\n")).Length(), 0);
}

TEST(FromBase64StringTest, RejectsTextOfAnyOtherShape) {
  const std::u16string rejected[] = {
      u"TQ",         // no padding
      u"TQ=",        // short padding
      u"TWFuT",      // length
      u"T===",       // three pads
      u"====",
      u"AAAAA===",
      u"TQ==TQ==",   // data after padding
      u"TQ=A",
      u"=TQA",
      u"-_==",       // the URL-safe alphabet
      u"TQ\v=",      // vertical tab and form feed are not white space here
      u"TQ\f=",
      u"TQ=\0",
      u"TQ\u00e9=",
      u"TQ\uff1d=",  // fullwidth '='
  };
  // Each text must throw FormatException rather than return a partial decode.
  for (const std::u16string& text : rejected) {
    EXPECT_THROW(System::Convert::FromBase64String(System::String(text)),
                 System::FormatException);
  }
}

TEST(FromBase64StringTest, NullThrowsArgumentNull) {
  // Null is kept apart from empty: it throws ArgumentNullException, where empty text returns an
  // empty array.
  EXPECT_THROW(System::Convert::FromBase64String(nullptr), System::ArgumentNullException);
}

}  // namespace
