#include "pelvane/text/decimal_zeros.h"

#include <ostream>
#include <string>

#include "gtest/gtest.h"

namespace {

struct TrimCase {
  std::string number;
  std::string trimmed;

  friend void PrintTo(const TrimCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.number);
  }
};

class TrimDecZerosTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimDecZerosTest, DropsTrailingDecimalZeros) {
  const TrimCase& c = GetParam();
  EXPECT_EQ(trim_dec_zeros(c.number), c.trimmed);
}

INSTANTIATE_TEST_SUITE_P(
    WithDecimalPoint, TrimDecZerosTest,
    ::testing::Values(TrimCase{"12,500", "12,5"}, TrimCase{"12,000", "12"},
                      TrimCase{"1,000", "1"}, TrimCase{"0,0", "0"},
                      TrimCase{"000,000", "000"}, TrimCase{",0", ""},
                      TrimCase{",,,", ""}, TrimCase{"1.500,", "1.500"},
                      TrimCase{"1.000,00", "1.000"},
                      TrimCase{"1,20000000000000000000", "1,2"},
                      // Thousands separators stay, even at the end, and so
                      // do zeros in front of the removed decimal points.
                      TrimCase{"1,000.000", "1,000."}, TrimCase{".,0", "."},
                      TrimCase{"10,0,0", "10,0"}));

INSTANTIATE_TEST_SUITE_P(
    Unchanged, TrimDecZerosTest,
    ::testing::Values(TrimCase{"", ""}, TrimCase{"0", "0"},
                      TrimCase{"100", "100"}, TrimCase{"1.000", "1.000"},
                      // A sign, a space or a NUL is not part of the number.
                      TrimCase{"-1,50", "-1,50"}, TrimCase{"1,50 ", "1,50 "},
                      TrimCase{std::string("1,5\0" "0", 5),
                               std::string("1,5\0" "0", 5)},
                      // Superscript digits are not digits.
                      TrimCase{"7,\xB2", "7,\xB2"},
                      TrimCase{"\xB9" "0,0", "\xB9" "0,0"}));

// Only '0'-'9', ',' and '.' are accepted; every other byte leaves the text as
// it is.
TEST(TrimDecZerosTest, AcceptsOnlyDigitsAndPunctuation) {
  for (int b = 0; b <= 0xFF; ++b) {
    const char c = static_cast<char>(b);
    const std::string number = std::string(1, c) + "1,50";
    const bool accepted = (c >= '0' && c <= '9') || c == ',' || c == '.';
    EXPECT_EQ(trim_dec_zeros(number), accepted ? std::string(1, c) + "1,5"
                                               : number)
        << "byte " << b;
  }
}

}  // namespace
