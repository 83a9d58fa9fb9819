/*
 * Checks that Decimal keeps its four 32-bit words exactly as constructed and returns them through
 * GetBits. It also checks that the array constructor refuses a null array, a wrong length, or flag
 * bits other than the sign and a scale of 0 to 28. Words builds an Array<Int32> from unsigned
 * literals. ExpectWords casts each returned word back to unsigned, so flag words with the top bit
 * set compare as written.
 */
#include "pelvane/platform/dotnet/decimal.h"

#include <cstdint>

#include "gtest/gtest.h"
#include "pelvane/platform/dotnet/array.h"
#include "pelvane/platform/dotnet/exception.h"

namespace {

using System::Array;
using System::Decimal;
using System::Int32;

Array<Int32> Words(std::initializer_list<std::uint32_t> words) {
  Array<Int32> array = Array<Int32>::New(static_cast<Int32>(words.size()));
  Int32 i = 0;
  // Under C++20 the cast is modular, so a word such as 0x80000000 keeps its bits as a negative
  // Int32.
  for (const std::uint32_t w : words) array[i++] = static_cast<Int32>(w);
  return array;
}

void ExpectWords(const Decimal& d, std::uint32_t w0, std::uint32_t w1, std::uint32_t w2,
                 std::uint32_t w3) {
  const Array<Int32> bits = Decimal::GetBits(d);
  // ASSERT stops the helper before it indexes an array that is too short.
  ASSERT_EQ(bits.Length(), 4);
  EXPECT_EQ(static_cast<std::uint32_t>(bits[0]), w0);
  EXPECT_EQ(static_cast<std::uint32_t>(bits[1]), w1);
  EXPECT_EQ(static_cast<std::uint32_t>(bits[2]), w2);
  EXPECT_EQ(static_cast<std::uint32_t>(bits[3]), w3);
}

TEST(DecimalTest, KeepsItsFourWordsAsGiven) {
  ExpectWords(Decimal(), 0, 0, 0, 0);
  // 2^96 - 1 with 28 places, negative: the largest magnitude and scale.
  ExpectWords(Decimal(Words({0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x801C0000})), 0xFFFFFFFF,
              0xFFFFFFFF, 0xFFFFFFFF, 0x801C0000);
  // A negative zero with places stays what it is.
  ExpectWords(Decimal(Words({0, 0, 0, 0x80050000})), 0, 0, 0, 0x80050000);
  // 1.0 is not reduced to 1.
  ExpectWords(Decimal(Words({10, 0, 0, 0x00010000})), 10, 0, 0, 0x00010000);
}

TEST(DecimalTest, GetBitsGivesANewArrayEachTime) {
  const Decimal d(Words({1, 2, 3, 0}));
  const Array<Int32> first = Decimal::GetBits(d);
  // Writing to the first array must not reach the words held inside d.
  first[0] = 99;
  EXPECT_EQ(Decimal::GetBits(d)[0], 1);
}

TEST(DecimalTest, RefusesWhatIsNotADecimal) {
  EXPECT_THROW(Decimal(Array<Int32>()), System::ArgumentNullException);
  const std::uint32_t bad_flags[] = {0x001D0000,   // scale 29
                                     0x00FF0000,   // scale 255
                                     0x00000001,   // a low bit
                                     0x0000FFFF,   // the low half
                                     0x40000000,   // bit 30
                                     0x01000000,   // bit 24
                                     0x7F000000};  // bits 24 to 30
  for (const std::uint32_t flags : bad_flags) {
    // Each flag word is paired with a coefficient of 1, so only the fourth word can be at fault.
    EXPECT_THROW(Decimal(Words({1, 0, 0, flags})), System::ArgumentException) << flags;
  }
  // Exactly four words are required: three, five and none all throw ArgumentException, while a
  // null array throws ArgumentNullException.
  EXPECT_THROW(Decimal(Words({1, 0, 0})), System::ArgumentException);
  EXPECT_THROW(Decimal(Words({1, 0, 0, 0, 0})), System::ArgumentException);
  EXPECT_THROW(Decimal(Words({})), System::ArgumentException);
  // The largest scale and the sign are accepted.
  EXPECT_NO_THROW(Decimal(Words({1, 0, 0, 0x801C0000})));
}

}  // namespace
