/*
 * Checks a byte layout for lists of strings and of string pairs: one count byte, then each string,
 * or each key and value in turn, followed by a NUL. Writers build the layout as a std::string and
 * readers parse it from a char pointer. Both directions are compared against fixed encodings read
 * from heap blocks of exactly their size. Writers refuse more than 127 entries and any NUL inside
 * a string, while readers take a count byte of zero or 0x80 and above as an empty list.
 */
#include "pelvane/text/string_list.h"

#include <cstring>
#include <list>
#include <memory>
#include <stdexcept>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "tests/support/bytes.h"

namespace {

using ::pelvane_test::BytesOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using StringList = std::list<std::string>;
using PairList = std::list<std::pair<std::string, std::string>>;
using Bytes = std::vector<unsigned char>;

// `bytes` in a heap block of exactly their size, so that AddressSanitizer
// reports a reader that looks at a byte behind them.
std::unique_ptr<char[]> ExactBuffer(const Bytes& bytes) {
  auto buffer = std::make_unique<char[]>(bytes.size());
  std::memcpy(buffer.get(), bytes.data(), bytes.size());
  return buffer;
}

// Gives the decimal strings from "0" to count - 1, one to three bytes each, which size the
// 127-entry encodings below.
StringList Numbers(int count) {
  StringList strings;
  for (int i = 0; i < count; ++i) strings.push_back(std::to_string(i));
  return strings;
}

// Expected encodings below were written with python3:
//   bytes([len(l) % 256]) + b''.join(s + b'\0' for s in l)

struct StringListCase {
  StringList strings;
  Bytes encoding;

  friend void PrintTo(const StringListCase& c, std::ostream* os) {
    *os << c.strings.size() << " strings";
  }
};

class StringListTest : public ::testing::TestWithParam<StringListCase> {};

TEST_P(StringListTest, WritesTheLayoutByteForByte) {
  const StringListCase& c = GetParam();
  EXPECT_THAT(BytesOf(ListStringToCharArray(c.strings)),
              ElementsAreArray(c.encoding));
}

TEST_P(StringListTest, ReadsTheLayoutBack) {
  const StringListCase& c = GetParam();
  EXPECT_THAT(CharArrayToListString(ExactBuffer(c.encoding).get()),
              ElementsAreArray(c.strings));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, StringListTest,
    ::testing::Values(
        StringListCase{{}, {0x00}},
        StringListCase{{"ab", ""}, {0x02, 0x61, 0x62, 0x00, 0x00}},
        StringListCase{{"\xFF", "\x80\x7F", "", "x"},
                       {0x04, 0xFF, 0x00, 0x80, 0x7F, 0x00, 0x00, 0x78,
                        0x00}}));

struct PairListCase {
  PairList pairs;
  Bytes encoding;

  friend void PrintTo(const PairListCase& c, std::ostream* os) {
    *os << c.pairs.size() << " pairs";
  }
};

class PairListTest : public ::testing::TestWithParam<PairListCase> {};

TEST_P(PairListTest, WritesTheLayoutByteForByte) {
  const PairListCase& c = GetParam();
  EXPECT_THAT(BytesOf(ListPairStringToCharArray(c.pairs)),
              ElementsAreArray(c.encoding));
}

TEST_P(PairListTest, ReadsTheLayoutBack) {
  const PairListCase& c = GetParam();
  EXPECT_THAT(CharArrayToListPairString(ExactBuffer(c.encoding).get()),
              ElementsAreArray(c.pairs));
}

// The third case has an empty key and value, so two NULs in a row form a pair and do not end the
// list.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PairListTest,
    ::testing::Values(
        PairListCase{{}, {0x00}},
        PairListCase{{{"k", "v"}}, {0x01, 0x6B, 0x00, 0x76, 0x00}},
        PairListCase{{{"", ""}, {"\xE9t\xE0", "caf\xE9"}, {"k", ""}},
                     {0x03, 0x00, 0x00, 0xE9, 0x74, 0xE0, 0x00, 0x63, 0x61,
                      0x66, 0xE9, 0x00, 0x6B, 0x00, 0x00}}));

TEST(StringListWriterTest, CarriesUpTo127Strings) {
  const StringList strings = Numbers(127);
  const std::string encoded = ListStringToCharArray(strings);
  // The count byte plus 10 one-digit, 90 two-digit and 27 three-digit strings, each followed by a
  // NUL: 1 + 20 + 270 + 108 = 399.
  ASSERT_EQ(encoded.size(), 399u);
  // 0x7F is the count 127, followed by "0", NUL, "1", NUL and so on.
  EXPECT_THAT(BytesOf(encoded.substr(0, 8)),
              ElementsAre(0x7F, 0x30, 0x00, 0x31, 0x00, 0x32, 0x00, 0x33));
  // The tail is "125", NUL, "126", NUL, starting from the last digit of 125.
  EXPECT_THAT(BytesOf(encoded.substr(encoded.size() - 6)),
              ElementsAre(0x35, 0x00, 0x31, 0x32, 0x36, 0x00));
  EXPECT_THAT(CharArrayToListString(encoded.c_str()),
              ElementsAreArray(strings));
}

TEST(PairListWriterTest, CarriesUpTo127Pairs) {
  PairList pairs;
  for (int i = 0; i < 127; ++i) {
    pairs.emplace_back(std::to_string(i), std::string(i % 3, 'v'));
  }
  const std::string encoded = ListPairStringToCharArray(pairs);
  // Keys take 398 bytes as in the list above. Each value adds a NUL (127 in all), and 42 "v" plus
  // 42 "vv" add 126 letters, so 1 + 398 + 127 + 126 = 652.
  ASSERT_EQ(encoded.size(), 652u);
  // Pair 0 is "0" with an empty value, hence two NULs, and pair 1 is "1" with "v".
  EXPECT_THAT(BytesOf(encoded.substr(0, 8)),
              ElementsAre(0x7F, 0x30, 0x00, 0x00, 0x31, 0x00, 0x76, 0x00));
  EXPECT_THAT(CharArrayToListPairString(encoded.c_str()),
              ElementsAreArray(pairs));
}

// Lists the count byte cannot carry would read back as other lists (128 to
// 255 entries as an empty one, 300 as its first 44), so they are refused.
TEST(StringListWriterTest, RefusesMoreThan127Entries) {
  for (const int count : {128, 255, 256, 300}) {
    EXPECT_THROW(ListStringToCharArray(Numbers(count)), std::length_error)
        << count;
    PairList pairs;
    for (const std::string& s : Numbers(count)) pairs.emplace_back(s, s);
    EXPECT_THROW(ListPairStringToCharArray(pairs), std::length_error)
        << count;
  }
}

// A NUL inside a string would end it early for a reader and shift every
// string behind it (in a pair list, keys would become values).
TEST(StringListWriterTest, RefusesANulInsideAString) {
  // A NUL in the middle and a string that is only a NUL are both refused, and in pair lists so is
  // a NUL in a key or in a later value.
  const std::string with_nul("a\0b", 3);
  EXPECT_THROW(ListStringToCharArray({"x", with_nul}), std::invalid_argument);
  EXPECT_THROW(ListStringToCharArray({std::string(1, '\0')}),
               std::invalid_argument);
  EXPECT_THROW(ListPairStringToCharArray({{with_nul, "v"}}),
               std::invalid_argument);
  EXPECT_THROW(ListPairStringToCharArray({{"k", "v"}, {"k", with_nul}}),
               std::invalid_argument);
}

// Every count byte from 0x80 to 0xFF, like zero, yields an empty list, and the one-byte buffer
// shows that nothing behind it is read.
TEST(StringListReaderTest, CountOfZeroOrLessReadsNothingMore) {
  std::vector<unsigned char> count_bytes = {0x00};
  for (int b = 0x80; b <= 0xFF; ++b) count_bytes.push_back(b);
  for (const unsigned char count_byte : count_bytes) {
    const auto buffer = ExactBuffer({count_byte});
    EXPECT_THAT(CharArrayToListString(buffer.get()), IsEmpty()) << int{count_byte};
    EXPECT_THAT(CharArrayToListPairString(buffer.get()), IsEmpty())
        << int{count_byte};
  }
}

TEST(StringListReaderTest, StopsAfterTheLastStringItsCountAsksFor) {
  // Count 2 asks for "a" and ""; the trailing "bc" and its NUL are in the buffer but must be left
  // unread.
  const Bytes bytes = {0x02, 0x61, 0x00, 0x00, 0x62, 0x63, 0x00};
  EXPECT_THAT(CharArrayToListString(ExactBuffer(bytes).get()),
              ElementsAre("a", ""));
  EXPECT_THAT(CharArrayToListString(
                  ExactBuffer({0x01, 0x61, 0x00}).get()),
              ElementsAre("a"));
  EXPECT_THAT(CharArrayToListPairString(
                  ExactBuffer({0x01, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}).get()),
              ElementsAre(std::pair<std::string, std::string>("a", "b")));
}

}  // namespace
