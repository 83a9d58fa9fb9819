/*
 * Checks Convert's conversions of nullable booleans, COleDateTime, doubles, managed
 * System::Decimal values, decimal128 values and integer arrays. MakeDecimal and WordsOf move
 * between a decimal and its four 32-bit words: low, middle, high, then flags with the scale in
 * bits 16 to 23 and the sign in bit 31. Decimals are split into components and widened to
 * decimal128, checked exactly against cases from the included data file. decimal128 values are
 * then turned back into words or decimals, and random words must round-trip unchanged. Failures
 * are checked down to the exception type and its text.
 */
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "pelvane/convert/convert.h"
#include "pelvane/convert/system_decimal_bits.h"
#include "pelvane/platform/dotnet/exception.h"
#include "tests/decimal/decimal_test_support.h"

namespace {

using pelvane_test::Number;
using pelvane_test::SigfpeCounter;
using pelvane_test::Text;
using std::decimal::_DecNumber;
using std::decimal::decimal128;
using System::Array;
using System::DateTime;
using System::Int32;
using System::Nullable;

// One row of kDecimal128Cases: the four words of a managed decimal and the decimal128 text
// expected from it.
struct Decimal128Case {
  std::uint32_t w0, w1, w2, w3;
  const char* text;
};

#include "tests/convert/data/decimal128_cases.inc"

using Words = std::array<std::uint32_t, 4>;

// Each 32-bit pattern is reinterpreted as Int32 before it is passed to the array constructor, so
// flag words with bit 31 set keep that bit.
System::Decimal MakeDecimal(const Words& w) {
  Array<Int32> bits = Array<Int32>::New(4);
  for (Int32 i = 0; i < 4; ++i) bits[i] = static_cast<Int32>(w[static_cast<std::size_t>(i)]);
  return System::Decimal(bits);
}

Words WordsOf(const System::Decimal& d) {
  const Array<Int32> bits = System::Decimal::GetBits(d);
  return {static_cast<std::uint32_t>(bits[0]), static_cast<std::uint32_t>(bits[1]),
          static_cast<std::uint32_t>(bits[2]), static_cast<std::uint32_t>(bits[3])};
}

// The vector's words as 32-bit patterns, after checking that each is held
// sign-extended, as a 32-bit long would hold it.
Words WordsOf(const std::vector<long>& v) {
  EXPECT_EQ(v.size(), 4u);
  Words w{};
  // Stopping at v.size() means a vector of the wrong length fails the size check instead of being
  // read past its end.
  for (std::size_t i = 0; i < 4 && i < v.size(); ++i) {
    EXPECT_EQ(v[i], static_cast<long>(static_cast<std::int32_t>(v[i]))) << "word " << i;
    w[i] = static_cast<std::uint32_t>(v[i]);
  }
  return w;
}

// Builds the decimal128 from text through the test support's Number, so cases can be written as
// decimal strings.
decimal128 Decimal128(const std::string& text) { return decimal128(Number(text)); }

// ---- Nullable booleans and dates --------------------------------------------

TEST(ConvertToBoolTest, NoValueIsFalse) {
  EXPECT_FALSE(Convert::ToBool(Nullable<bool>()));
  EXPECT_TRUE(Convert::ToBool(true));
  EXPECT_FALSE(Convert::ToBool(false));
}

TEST(ConvertDateTest, ToDateTimeIgnoresTheStatus) {
  // 0.0 is the OLE epoch. Here the null status is ignored and the stored value is converted
  // anyway.
  COleDateTime null_date(0.0);
  null_date.SetStatus(COleDateTime::null);
  EXPECT_EQ(Convert::ToDateTime(null_date), DateTime(1899, 12, 30, 0, 0, 0, 0));
  COleDateTime invalid(45000.5);
  invalid.SetStatus(COleDateTime::invalid);
  // 45000.5 is 45000 days after the epoch plus half a day, which is noon on 2023-03-15, even
  // though the status is invalid.
  EXPECT_EQ(Convert::ToDateTime(invalid), DateTime(2023, 3, 15, 12, 0, 0, 0));
  // For negative OLE values the integer part counts days back and the fraction is time forward, so
  // -1.25 is one day before the epoch at 06:00.
  EXPECT_EQ(Convert::ToDateTime(COleDateTime(-1.25)), DateTime(1899, 12, 29, 6, 0, 0, 0));
  EXPECT_THROW(Convert::ToDateTime(COleDateTime(2958466.0)), System::ArgumentException);
}

TEST(ConvertDateTest, ToNullableDateTimeHasNoValueUnlessValid) {
  for (const auto status : {COleDateTime::error, COleDateTime::invalid, COleDateTime::null}) {
    COleDateTime dt(45000.5);
    dt.SetStatus(status);
    EXPECT_FALSE(Convert::ToNullableDateTime(dt).HasValue()) << status;
  }
  // A status read from stored fields may be anything; only `valid` gives a date.
  for (const int stored : {-1, 3, -2, 0x7FFFFFFF}) {
    COleDateTime dt(45000.5);
    dt.m_status = static_cast<COleDateTime::DateTimeStatus>(stored);
    EXPECT_FALSE(Convert::ToNullableDateTime(dt).HasValue()) << stored;
  }
  // Not looked at when the status says there is no date.
  COleDateTime unrepresentable(1e300);
  unrepresentable.SetStatus(COleDateTime::null);
  EXPECT_FALSE(Convert::ToNullableDateTime(unrepresentable).HasValue());

  // With a valid status, zero still yields a value: the epoch date, not "no value".
  const Nullable<DateTime> zero = Convert::ToNullableDateTime(COleDateTime(0.0));
  ASSERT_TRUE(zero.HasValue());
  EXPECT_EQ(zero.Value(), DateTime(1899, 12, 30, 0, 0, 0, 0));
  // A valid status on a date the runtime cannot hold raises ArgumentException rather than giving
  // no value.
  EXPECT_THROW(Convert::ToNullableDateTime(COleDateTime(-657435.0)), System::ArgumentException);
}

TEST(ConvertDateTest, ToOleDateTimeIsValidOrNull) {
  const COleDateTime noon = Convert::ToOleDateTime(DateTime(2023, 3, 15, 12, 0, 0, 0));
  EXPECT_EQ(noon.m_dt, 45000.5);
  EXPECT_EQ(noon.GetStatus(), COleDateTime::valid);
  // 18:00 one day before the epoch is written -1.75: minus one day, with 0.75 of a day as time.
  EXPECT_EQ(Convert::ToOleDateTime(DateTime(1899, 12, 29, 18, 0, 0, 0)).m_dt, -1.75);
  EXPECT_THROW(Convert::ToOleDateTime(DateTime(99, 12, 31, 0, 0, 0, 0)), System::OverflowException);

  // No value maps to 0.0 with the null status. 1900-01-01 is two days after the epoch, hence 2.0.
  const COleDateTime none = Convert::ToOleDateTime(Nullable<DateTime>());
  EXPECT_EQ(none.m_dt, 0.0);
  EXPECT_EQ(none.GetStatus(), COleDateTime::null);
  const COleDateTime some = Convert::ToOleDateTime(Nullable<DateTime>(DateTime(1900, 1, 1, 0, 0, 0, 0)));
  EXPECT_EQ(some.m_dt, 2.0);
  EXPECT_EQ(some.GetStatus(), COleDateTime::valid);
}

// ---- Doubles ----------------------------------------------------------------

TEST(ConvertDoubleTest, GoesThroughTheRuntime) {
  // The runtime turns the double into coefficient 10, scale 1 and the sign bit, that is -1.0.
  EXPECT_EQ(WordsOf(Convert::ToDecimal(-0.99999999999999956)), (Words{10, 0, 0, 0x80010000}));
  EXPECT_THROW(Convert::ToDecimal(std::numeric_limits<double>::infinity()),
               System::OverflowException);
  // Coefficient 15, scale 1 and the sign bit read as -1.5.
  EXPECT_EQ(Convert::ToDouble(MakeDecimal({15, 0, 0, 0x80010000})), -1.5);
}

// ---- Managed decimals to decimal128 -----------------------------------------

TEST(ConvertToDecimalComponentsTest, SplitsTheWords) {
  struct Case {
    Words words;
    unsigned long hi32;
    unsigned long long lo64;
    unsigned char scale, sign;
  };
  const Case cases[] = {
      {{15, 0, 0, 0x00010000}, 0, 15, 1, 0},
      {{15, 0, 0, 0x80010000}, 0, 15, 1, 0x80},
      {{0, 1, 0, 0}, 0, 1ull << 32, 0, 0},
      {{0x80000000, 0, 0, 0}, 0, 1ull << 31, 0, 0},
      {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x801C0000}, 0xFFFFFFFF, ~0ull, 28, 0x80},
      {{0x89ABCDEF, 0x01234567, 0x80000000, 0x00050000}, 0x80000000, 0x0123456789ABCDEF, 5, 0},
  };
  for (const Case& c : cases) {
    // The outputs start at 1 so that each member proves it writes every output, zeros included.
    unsigned long hi32 = 1;
    unsigned long long lo64 = 1;
    unsigned char scale = 1, sign = 1;
    Convert::ToDecimalComponents(hi32, lo64, scale, sign, System::Decimal::GetBits(MakeDecimal(c.words)));
    EXPECT_EQ(hi32, c.hi32);
    EXPECT_EQ(lo64, c.lo64);
    EXPECT_EQ(scale, c.scale);
    EXPECT_EQ(sign, c.sign);
  }
}

TEST(ConvertToDecimalComponentsTest, AShortOrNullArrayThrowsAndWritesNothing) {
  unsigned long hi32 = 7;
  unsigned long long lo64 = 7;
  unsigned char scale = 7, sign = 7;
  EXPECT_THROW(Convert::ToDecimalComponents(hi32, lo64, scale, sign, Array<Int32>()),
               System::NullReferenceException);
  Array<Int32> three = Array<Int32>::New(3);
  three[0] = 1;
  EXPECT_THROW(Convert::ToDecimalComponents(hi32, lo64, scale, sign, three),
               System::IndexOutOfRangeException);
  // Both failures happen before any output is written, so every output keeps its 7.
  EXPECT_EQ(hi32, 7u);
  EXPECT_EQ(lo64, 7u);
  EXPECT_EQ(scale, 7);
  EXPECT_EQ(sign, 7);

  // Elements past the fourth are not read.
  Array<Int32> five = Array<Int32>::New(5);
  five[0] = 3;
  five[4] = -1;
  // five[4] is -1 and would be rejected as flags, yet the call succeeds and reads only the first
  // four words.
  Convert::ToDecimalComponents(hi32, lo64, scale, sign, five);
  EXPECT_EQ(lo64, 3u);
  EXPECT_EQ(hi32, 0u);
}

TEST(ConvertToDecimal128Test, IsExact) {
  for (const Decimal128Case& c : kDecimal128Cases) {
    const decimal128 value = Convert::ToDecimal128(MakeDecimal({c.w0, c.w1, c.w2, c.w3}));
    EXPECT_EQ(Text(_DecNumber(value)), c.text);
  }
}

// ---- decimal128 to managed decimals -----------------------------------------

TEST(ToSystemDecimalBitsTest, GivesTheWordsOfTheCoefficientAsHeld) {
  struct Case {
    const char* text;
    Words words;
  };
  // Words from python3: Decimal(text).as_tuple(), a positive exponent
  // multiplied into the coefficient.
  const Case cases[] = {
      {"-123.45", {12345, 0, 0, 0x80020000}},
      {"0", {0, 0, 0, 0}},
      {"-0", {0, 0, 0, 0x80000000}},
      {"-0.00", {0, 0, 0, 0x80020000}},
      {"1.000", {1000, 0, 0, 0x00030000}},
      {"1.20E+3", {1200, 0, 0, 0}},
      {"0E+5", {0, 0, 0, 0}},
      {"1E+28", {0x10000000, 0x3E250261, 0x204FCE5E, 0}},
      {"7.9228162514264337593543950335E+28", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0}},
      {"-7.9228162514264337593543950335", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x801C0000}},
      // Scales the managed decimal refuses still come out as words.
      {"1E-29", {1, 0, 0, 0x001D0000}},
      {"-1E-255", {1, 0, 0, 0x80FF0000}},
  };
  for (const Case& c : cases) {
    // WordsOf also checks that each long holds its word sign-extended.
    EXPECT_EQ(WordsOf(std::decimal::ToSystemDecimalBits(Decimal128(c.text))), c.words) << c.text;
  }
}

// The text of the error of type `Error` that ToSystemDecimal throws for the
// decimal128 written `text`, or "" when it throws none.
template <class Error>
std::string ErrorText(const char* text) {
  // Only Error is caught, so any other exception escapes and fails the calling test.
  try {
    Convert().ToSystemDecimal(Decimal128(text));
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST(ToSystemDecimalTest, RefusesWhatAManagedDecimalCannotHold) {
  const Convert convert;
  for (const char* text : {"79228162514264337593543950336", "1E+29",
                           "1234567890123456789012345678901234", "Infinity", "-Infinity"}) {
    // Each of these needs more than 96 bits of coefficient: 2^96, 10^29, 34 digits, or infinity.
    // Each raises overflow_error with this text.
    EXPECT_EQ(ErrorText<std::overflow_error>(text), "bitset overflow") << text;
  }
  // Multiplied out, 1E+39 needs more than 128 bits.
  for (const char* text : {"NaN", "-NaN", "1E-256", "0E-300", "1E+39"}) {
    // NaNs, scales past 255 and zeros with such scales raise out_of_range with this text instead.
    EXPECT_EQ(ErrorText<std::out_of_range>(text), "invalid bitset position") << text;
  }
  {
    // A signalling NaN also raises exactly one SIGFPE before the out_of_range.
    SigfpeCounter sigfpe;
    EXPECT_THROW(convert.ToSystemDecimal(Decimal128("sNaN")), std::out_of_range);
    EXPECT_EQ(sigfpe.count(), 1);
  }
  // Scales 29 and 255 pass the word step, but the managed decimal refuses them. Scale 28, just
  // below, is accepted.
  EXPECT_THROW(convert.ToSystemDecimal(Decimal128("1E-29")), System::ArgumentException);
  EXPECT_THROW(convert.ToSystemDecimal(Decimal128("-1E-255")), System::ArgumentException);
  EXPECT_EQ(WordsOf(convert.ToSystemDecimal(Decimal128("1E-28"))), (Words{1, 0, 0, 0x001C0000}));
}

TEST(ToSystemDecimalTest, ManagedDecimalsComeBackWithTheSameWords) {
  const Convert convert;
  for (const Decimal128Case& c : kDecimal128Cases) {
    const Words words{c.w0, c.w1, c.w2, c.w3};
    EXPECT_EQ(WordsOf(convert.ToSystemDecimal(Convert::ToDecimal128(MakeDecimal(words)))), words)
        << c.text;
  }
  // Random coefficients of every length below 2^96, every scale, both signs.
  std::mt19937_64 random(9);
  for (int i = 0; i < 2000; ++i) {
    // bits runs from 0 to 96. Up to 64 of them go to low, and high gets the rest: for 96, random()
    // >> 32 leaves 32 bits.
    const int bits = static_cast<int>(random() % 97);
    const std::uint64_t low = bits == 0 ? 0 : bits >= 64 ? random() : random() >> (64 - bits);
    const std::uint64_t high = bits <= 64 ? 0 : random() >> (128 - bits);
    // Scales 0 to 28 cover every scale the managed decimal accepts.
    const auto scale = static_cast<std::uint32_t>(random() % 29);
    const std::uint32_t sign = (random() & 1) != 0 ? 0x80000000u : 0u;
    const Words words{static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
                      static_cast<std::uint32_t>(high), (scale << 16) | sign};
    ASSERT_EQ(WordsOf(convert.ToSystemDecimal(Convert::ToDecimal128(MakeDecimal(words)))), words)
        << std::hex << words[0] << " " << words[1] << " " << words[2] << " " << words[3];
  }
}

// ---- Integer arrays -----------------------------------------------------------

TEST(ToIntArrayTest, KeepsEachWordsBitPattern) {
  // Empty input still gives a non-null array.
  const Array<Int32> empty = Convert::ToIntArray({});
  ASSERT_FALSE(empty == nullptr);
  EXPECT_EQ(empty.Length(), 0);

  // Values from INT32_MIN up to 0xFFFFFFFF are accepted and stored as their 32-bit patterns, so
  // 0x80000000L and INT32_MIN land on the same word.
  const std::vector<long> v = {0, -1, INT32_MIN, INT32_MAX, 0x80000000L, 0xFFFFFFFFL, 0x801C0000L};
  const Array<Int32> array = Convert::ToIntArray(v);
  ASSERT_EQ(array.Length(), 7);
  const std::uint32_t expected[] = {0,          0xFFFFFFFF, 0x80000000, 0x7FFFFFFF,
                                    0x80000000, 0xFFFFFFFF, 0x801C0000};
  for (Int32 i = 0; i < 7; ++i) {
    EXPECT_EQ(static_cast<std::uint32_t>(array[i]), expected[i]) << i;
  }
}

TEST(ToIntArrayTest, AWiderValueOverflows) {
  // Anything outside that range raises OverflowException, even when it comes after an element that
  // was accepted.
  for (const long wide : {0x100000000L, long{INT32_MIN} - 1, LONG_MAX, LONG_MIN}) {
    EXPECT_THROW(Convert::ToIntArray({1, wide}), System::OverflowException) << wide;
  }
}

}  // namespace
