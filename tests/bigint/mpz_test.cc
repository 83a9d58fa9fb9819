/*
 * Checks MPZ, an arbitrary-precision integer, against values computed outside the code. The tests
 * cover text in bases 2 to 62 written back in base 36, a little-endian unsigned byte form padded
 * to whole 32-bit words, arithmetic whose division rounds toward positive infinity, modular powers
 * with negative exponents, and the exceptions thrown where GMP would stop the process. Most tests
 * walk a table in a loop and tag each row with its input, so a failing row can be found. Every
 * operand comes from decimal text through Dec, so every test also depends on base-10 parsing.
 */
#include "pelvane/bigint/mpz.h"

#include <climits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "tests/support/bytes.h"

// Expected values below were computed with python3 integers: base 36 with
// int(s, 36) and a small formatter, byte forms with int.to_bytes(n, 'little')
// padded to whole 32-bit words, ceiling division as -((-a) // b).

// Shows an MPZ in gtest's failure messages.
void PrintTo(const MPZ& value, std::ostream* out) {
  *out << value.ToString() << " (base 36)";
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Base 10 is fixed so that the tables can give their operands in decimal. Text that does not parse
// gives zero, as the invalid-text test expects, so a bad table entry shows up as a wrong value
// rather than an exception.
MPZ Dec(const char* text) { return MPZ(text, 10); }

// "01 0A FF" -> {0x01, 0x0A, 0xFF}.
std::vector<unsigned char> Hex(std::string_view text) {
  // Turns a spaced hex listing into the same byte-vector type that GetBytes returns and the byte
  // constructor takes, using the shared test support helpers.
  return pelvane_test::BytesOf(pelvane_test::BytesFromHex(text));
}

// Zero must compare equal however it is built, and its byte form is empty rather than one zero
// word, as the first GetBytes row also expects.
TEST(MpzTest, ZeroIsTheSameFromEveryConstructor) {
  const MPZ by_default;
  const MPZ from_no_bytes(std::vector<unsigned char>{});
  const MPZ from_text("0", 10);
  EXPECT_EQ(by_default, from_no_bytes);
  EXPECT_EQ(by_default, from_text);
  EXPECT_THAT(by_default.GetBytes(), IsEmpty());
  EXPECT_EQ(by_default.ToString(), "0");
}

// Digits 0-9 are written as '0'-'9' and 10-35 as lower-case 'a'-'z', so 35 is "z" and 36 is "10".
// The rows sit on both sides of powers of 36: 1295 = 35*36 + 35 gives "zz" and 1296 = 36^2 gives
// "100". An estimate of the digit count that is one too high must leave no stray character in the
// output.
TEST(MpzTest, ToStringWritesExactlyTheBase36Digits) {
  // Several of these sit where mpz_sizeinbase counts one digit too many.
  const struct {
    const char* decimal;
    const char* base36;
  } cases[] = {
      {"0", "0"},
      {"1", "1"},
      {"-1", "-1"},
      {"35", "z"},
      {"-35", "-z"},
      {"36", "10"},
      {"-36", "-10"},
      {"1295", "zz"},
      {"-1295", "-zz"},
      {"1296", "100"},
      {"13367494538843734067838845976575", "zzzzzzzzzzzzzzzzzzzz"},
      {"-13367494538843734067838845976575", "-zzzzzzzzzzzzzzzzzzzz"},
      {"13367494538843734067838845976576", "100000000000000000000"},
      {"-13367494538843734067838845976576", "-100000000000000000000"},
      {"18446744073709551615", "3w5e11264sgsf"},
      {"18446744073709551616", "3w5e11264sgsg"},
      {"-18446744073709551616", "-3w5e11264sgsg"},
      {"340282366920938463463374607431768211457", "f5lxx1zz5pnorynqglhzmsp35"},
      {"100000000000000000000000000000000000000000000000000",
       "1ku3a4pjfxx2nd2gl07gtqboljenwn75s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dec(c.decimal).ToString(), c.base36) << c.decimal;
  }
}

// Bytes come least significant first, four to a word. For example, 256 = 0x100 gives 00 01 00 00,
// and 2^32 needs a second word even though only its fifth byte is nonzero.
TEST(MpzTest, GetBytesGivesTheMagnitudeInWhole32BitWords) {
  const struct {
    const char* decimal;
    const char* bytes;
  } cases[] = {
      {"0", ""},
      {"1", "01 00 00 00"},
      {"255", "FF 00 00 00"},
      {"256", "00 01 00 00"},
      {"16777216", "00 00 00 01"},
      {"2147483648", "00 00 00 80"},
      {"4294967295", "FF FF FF FF"},
      {"4294967296", "00 00 00 00 01 00 00 00"},
      {"1099511627776", "00 00 00 00 00 01 00 00"},
      // One 64-bit limb and a bit: three words, not two limbs.
      {"18446744073709551616", "00 00 00 00 00 00 00 00 01 00 00 00"},
      {"79228162514264337593543950335", "FF FF FF FF FF FF FF FF FF FF FF FF"},
      {"1267650600228229401496703217721",
       "39 30 00 00 00 00 00 00 00 00 00 00 10 00 00 00"},
      // The byte form has no sign.
      {"-1", "01 00 00 00"},
      {"-4294967296", "00 00 00 00 01 00 00 00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dec(c.decimal).GetBytes(), Hex(c.bytes)) << c.decimal;
  }
}

// Every bit position, read from base-2 text: 2^k has the single byte
// 1 << (k % 8) at index k / 8, then zeros up to a whole 32-bit word.
TEST(MpzTest, GetBytesOfEveryPowerOfTwo) {
  for (size_t k = 0; k < 300; ++k) {
    // For k = 33 the vector has (33/32 + 1) * 4 = 8 bytes, and byte 33/8 = 4 holds 1 << 1 = 2. The
    // value needs two words even though only five of its bytes carry bits.
    std::vector<unsigned char> expected((k / 32 + 1) * 4);
    expected[k / 8] = static_cast<unsigned char>(1u << (k % 8));
    // Builds 2^k as "1" followed by k zeros in base 2, so the base-2 parser is run on every length
    // from 1 to 300 digits.
    const MPZ power(("1" + std::string(k, '0')).c_str(), 2);
    EXPECT_EQ(power.GetBytes(), expected) << "2^" << k;
    // The padded vector must read back as the same value, so trailing zero bytes are ignored on
    // input.
    EXPECT_EQ(MPZ(expected), power) << "2^" << k;
  }
}

// Input need not be a whole number of words. written_back shows the value padded again to whole
// words with the surplus zero bytes dropped. For example, "01 00 00 00 00" is 1 and writes back as
// one word, and an all-zero input of any length is zero with an empty byte form.
TEST(MpzTest, BytesReadLeastSignificantFirstAndNeverNegative) {
  const struct {
    const char* bytes;
    const char* decimal;
    const char* written_back;
  } cases[] = {
      {"", "0", ""},
      {"01 00 00 00 00", "1", "01 00 00 00"},
      {"FF", "255", "FF 00 00 00"},
      {"80", "128", "80 00 00 00"},
      {"00 01", "256", "00 01 00 00"},
      {"00 00 00 80", "2147483648", "00 00 00 80"},
      {"01 02 03 04 05", "21542142465", "01 02 03 04 05 00 00 00"},
      {"FF FF FF FF FF FF FF FF FF", "4722366482869645213695",
       "FF FF FF FF FF FF FF FF FF 00 00 00"},
      {"00 00 00 00 00 00 00", "0", ""},
      {"01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 00 00",
       "21345817372864405881847059188222722561",
       "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10"},
  };
  for (const auto& c : cases) {
    const MPZ constructed(Hex(c.bytes));
    EXPECT_EQ(constructed, Dec(c.decimal)) << c.bytes;
    EXPECT_EQ(constructed.GetBytes(), Hex(c.written_back)) << c.bytes;

    // The target starts out negative and large, so SetBytes must both clear the sign and drop the
    // old high words. The all-zero rows then expect exactly zero.
    MPZ set = Dec("-123456789012345678901234567890");
    set.SetBytes(Hex(c.bytes));
    EXPECT_EQ(set, Dec(c.decimal)) << c.bytes;
  }
}

// White space is skipped before, inside and after the digits, one leading '-' is allowed, and
// digit case is ignored up to base 36. Base 0 takes 16, 2 or 8 from a 0x, 0B or 0 prefix: 0x1f is
// 31 = "v" and 017 is 15 = "f". In base 62 upper case comes first, so "Zz" is 35*62 + 61 = 2231 =
// 1*1296 + 25*36 + 35, written "1pz".
TEST(MpzTest, TextIsParsedAsGmpParsesIt) {
  const struct {
    const char* text;
    int base;
    const char* base36;
  } cases[] = {
      {"255", 10, "73"},
      {"ff", 16, "73"},
      {"FF", 16, "73"},
      {"-ff", 16, "-73"},
      {"12 3", 10, "3f"},  // white space inside is skipped
      {"  -7", 10, "-7"},
      {"1 ", 10, "1"},
      {"0x1f", 0, "v"},  // base 0 reads C-style prefixes
      {"0B101", 0, "5"},
      {"017", 0, "f"},
      {"z", 36, "z"},
      {"Z", 36, "z"},
      {"Zz", 62, "1pz"},  // above base 36 the cases are distinct digits
      {"-0", 10, "0"},
      {"123456789012345678901234567890", 10, "byw97um9s91dlz68tsi"},
      {"-zzzzzzzzzzzzzzzz", 36, "-zzzzzzzzzzzzzzzz"},
  };
  // The const char* constructor, the std::string constructor and SetString on a value that already
  // holds 777 must all agree on every row.
  for (const auto& c : cases) {
    EXPECT_EQ(MPZ(c.text, c.base).ToString(), c.base36) << c.text;
    EXPECT_EQ(MPZ(std::string(c.text), c.base).ToString(), c.base36) << c.text;
    MPZ set = Dec("777");
    set.SetString(c.text, c.base);
    EXPECT_EQ(set.ToString(), c.base36) << c.text;
  }
}

// Each row holds no digit, has a sign the parser refuses ("+5", "- 5"), or has a character that is
// no digit in its base ("12" in base 2, "1_000", "0x1f" in base 10, "g" in base 16). The bases 1,
// -1, 63 and 1000 are refused outright. Constructors then give zero, while SetString keeps the
// -777 it held before.
TEST(MpzTest, InvalidTextGivesZeroOrKeepsTheOldValue) {
  const struct {
    const char* text;
    int base;
  } cases[] = {
      {"", 10},    {" ", 10},   {"+5", 10},  {"- 5", 10},  {"12", 2},
      {"1_000", 10}, {"0x1f", 10}, {"g", 16}, {"1", 1},    {"1", -1},
      {"1", 63},   {"1", 1000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MPZ(c.text, c.base), MPZ()) << c.text << " base " << c.base;
    EXPECT_EQ(MPZ(std::string(c.text), c.base), MPZ()) << c.text;
    MPZ set = Dec("-777");
    set.SetString(c.text, c.base);
    EXPECT_EQ(set, Dec("-777")) << c.text << " base " << c.base;
  }
}

// A null C string is read like invalid text and gives zero.
TEST(MpzTest, NullCStringGivesZero) {
  EXPECT_EQ(MPZ(static_cast<const char*>(nullptr), 10), MPZ());
}

// The quotient rounds up and the remainder is a - b*quotient, so the remainder is zero or has the
// sign opposite to b's. For example, 7/2 = ceil(3.5) = 4 with remainder 7 - 8 = -1, -7/2 =
// ceil(-3.5) = -3 with remainder -7 + 6 = -1, and 7/-2 = -3 with remainder 7 - 6 = 1.
TEST(MpzTest, ArithmeticMatchesIntegersWithCeilingDivision) {
  const struct {
    const char *a, *b, *sum, *difference, *product, *quotient, *remainder;
  } cases[] = {
      {"7", "2", "9", "5", "14", "4", "-1"},
      {"-7", "2", "-5", "-9", "-14", "-3", "-1"},
      {"7", "-2", "5", "9", "-14", "-3", "1"},
      {"-7", "-2", "-9", "-5", "14", "4", "1"},
      {"0", "5", "5", "-5", "0", "0", "0"},
      {"6", "3", "9", "3", "18", "2", "0"},
      {"-6", "3", "-3", "-9", "-18", "-2", "0"},
      {"6", "-3", "3", "9", "-18", "-2", "0"},
      {"1", "1180591620717411303424", "1180591620717411303425",
       "-1180591620717411303423", "1180591620717411303424", "1",
       "-1180591620717411303423"},
      {"-1", "1180591620717411303424", "1180591620717411303423",
       "-1180591620717411303425", "-1180591620717411303424", "0", "-1"},
      {"1267650600228229401496703205377", "18446744073709551615",
       "1267650600246676145570412756992", "1267650600209782657422993653762",
       "23384026197294446689991306723250745657071927033855", "68719476737",
       "-18446744004990074878"},
      {"-1000000000000000000000000000000", "7",
       "-999999999999999999999999999993", "-1000000000000000000000000000007",
       "-7000000000000000000000000000000", "-142857142857142857142857142857",
       "-1"},
      {"147808829414345923316083210206383297601",
       "-867361737988403547205962240695953369140625",
       "-867213929158989201282646157485746985843024",
       "867509546817817893129278323906159752438226",
       "-12820372317085854406780721423257601993082183122751871451328042894601"
       "8218994140625",
       "0", "147808829414345923316083210206383297601"},
      {"18446744073709551616", "18446744073709551616", "36893488147419103232",
       "0", "340282366920938463463374607431768211456", "1", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " op " + c.b);
    const MPZ a = Dec(c.a);
    const MPZ b = Dec(c.b);
    EXPECT_EQ(a + b, Dec(c.sum));
    EXPECT_EQ(a - b, Dec(c.difference));
    EXPECT_EQ(a * b, Dec(c.product));
    EXPECT_EQ(a / b, Dec(c.quotient));
    EXPECT_EQ(a % b, Dec(c.remainder));
    // Operators that return a new value must leave both operands untouched.
    EXPECT_EQ(a, Dec(c.a));
    EXPECT_EQ(b, Dec(c.b));
  }
}

// The ULONG_MAX rows assume a 64-bit unsigned long. Adding 2^64 - 1 to itself doubles it, and
// -2^64 + (2^64 - 1) must cross from below to -1.
TEST(MpzTest, AddsAnUnsignedLong) {
  const struct {
    const char* a;
    unsigned long b;
    const char* sum;
  } cases[] = {
      {"-5", 3ul, "-2"},
      {"18446744073709551615", ULONG_MAX, "36893488147419103230"},
      {"-18446744073709551616", ULONG_MAX, "-1"},
      {"0", 0ul, "0"},
      {"10000000000000000000000000000000000000000", 1ul,
       "10000000000000000000000000000000000000001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dec(c.a) + c.b, Dec(c.sum)) << c.a << " + " << c.b;
  }
}

// All six operators are checked on each row against one expected sign, so they must agree with
// each other. The rows at 2^64 and 2^64 - 1 sit on either side of a 64-bit boundary, once for each
// sign.
TEST(MpzTest, ComparisonsFollowTheSignOfTheDifference) {
  const struct {
    const char *a, *b;
    int sign;
  } cases[] = {
      {"0", "0", 0},
      {"-1", "0", -1},
      {"1", "-1", 1},
      {"18446744073709551616", "18446744073709551615", 1},
      {"-18446744073709551616", "-18446744073709551615", -1},
      {"123456789012345678901234567890", "123456789012345678901234567890", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const MPZ a = Dec(c.a);
    const MPZ b = Dec(c.b);
    EXPECT_EQ(a == b, c.sign == 0);
    EXPECT_EQ(a != b, c.sign != 0);
    EXPECT_EQ(a < b, c.sign < 0);
    EXPECT_EQ(a <= b, c.sign <= 0);
    EXPECT_EQ(a > b, c.sign > 0);
    EXPECT_EQ(a >= b, c.sign >= 0);
  }
}

// The result lies in [0, |m|) whatever the signs. For example, (-2)^3 = -8 reduces to 2 mod 5, and
// 2^100 mod -7 is 2 because 2^3 = 8 is 1 mod 7 and 100 = 33*3 + 1. Also 3^-1 mod 7 is 5, since 3*5
// = 15 = 2*7 + 1. Modulo 1 every result is 0, while 0^0 is 1 for the other moduli.
TEST(MpzTest, PowModReducesIntoTheModulusMagnitude) {
  const struct {
    const char *base, *exponent, *modulus, *result;
  } cases[] = {
      {"4", "13", "497", "445"},
      {"2", "10", "1000", "24"},
      {"-2", "3", "5", "2"},
      {"3", "-1", "7", "5"},  // a negative exponent uses the inverse
      {"3", "-2", "7", "4"},
      {"-3", "-5", "11", "10"},
      {"2", "100", "-7", "2"},
      {"0", "0", "5", "1"},
      {"5", "0", "1", "0"},
      {"7", "0", "-3", "1"},
      {"5", "-3", "1", "0"},
      {"0", "-1", "1", "0"},  // everything is invertible modulo 1
      {"170141183460469231731687303715884105731", "618970019642690137449562119",
       "1000000000000000000000000000057", "488063812175902082862409467024"},
      {"12345678901234567890", "-1", "618970019642690137449562111",
       "338604421359886006294785622"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " ^ " + c.exponent + " mod " +
                 c.modulus);
    EXPECT_EQ(MPZ::PowMod(Dec(c.base), Dec(c.exponent), Dec(c.modulus)),
              Dec(c.result));
  }
}

// GMP itself stops the process with SIGFPE in these cases.
TEST(MpzTest, UndefinedOperationsThrowAndChangeNothing) {
  const MPZ five = Dec("5");
  const MPZ zero;
  EXPECT_THROW(five / zero, std::domain_error);
  EXPECT_THROW(zero / zero, std::domain_error);
  EXPECT_THROW(five % zero, std::domain_error);
  EXPECT_THROW(Dec("-5") % zero, std::domain_error);
  EXPECT_THROW(MPZ::PowMod(Dec("2"), Dec("3"), zero), std::domain_error);
  EXPECT_THROW(MPZ::PowMod(Dec("2"), Dec("-1"), zero), std::domain_error);
  EXPECT_THROW(MPZ::PowMod(Dec("2"), Dec("-1"), Dec("4")), std::domain_error);
  EXPECT_THROW(MPZ::PowMod(zero, Dec("-1"), five), std::domain_error);
  EXPECT_THROW(MPZ::PowMod(Dec("6"), Dec("-7"), Dec("-9")), std::domain_error);
  EXPECT_EQ(five, Dec("5"));
  EXPECT_EQ(zero, MPZ());

  // Assigning the result of a failed operation leaves the target alone.
  MPZ target = Dec("42");
  // The division throws before the assignment can run, so target keeps 42.
  EXPECT_THROW(target = target / zero, std::domain_error);
  EXPECT_EQ(target, Dec("42"));
}

// Copy construction and copy assignment must each produce a value that later assignments to the
// other object do not reach.
TEST(MpzTest, CopiesAreIndependent) {
  MPZ original = Dec("123456789012345678901234567890");
  MPZ copy(original);
  original = 1ul;
  EXPECT_EQ(copy, Dec("123456789012345678901234567890"));

  MPZ assigned;
  assigned = copy;
  copy = 2ul;
  EXPECT_EQ(assigned, Dec("123456789012345678901234567890"));

  // Assigning a value to itself through a const reference must keep the value rather than clear it
  // first.
  const MPZ& alias = assigned;
  assigned = alias;
  EXPECT_EQ(assigned, Dec("123456789012345678901234567890"));
}

// An object may be both the source and the target of an operation.
TEST(MpzTest, OneObjectOnBothSides) {
  MPZ value = Dec("-123456789012345678901234567890");
  // SetBytes drops the sign because the byte form has none. The base-36 text from ToString then
  // reads back through SetString to the same value.
  value.SetBytes(value.GetBytes());
  EXPECT_EQ(value, Dec("123456789012345678901234567890"));
  value.SetString(value.ToString(), 36);
  EXPECT_EQ(value, Dec("123456789012345678901234567890"));

  EXPECT_EQ(value + value, Dec("246913578024691357802469135780"));
  EXPECT_EQ(value - value, MPZ());
  EXPECT_EQ(value / value, Dec("1"));
  EXPECT_EQ(value % value, MPZ());
  // v^v mod v is 0 for any v above 1, because v divides its own powers.
  EXPECT_EQ(MPZ::PowMod(value, value, value), MPZ());
  value = value * value;
  EXPECT_EQ(value,
            Dec("15241578753238836750495351562536198787501905199875019052100"));
}

// A moved-from object may hold any value, but it must still print and must accept a new value
// afterwards.
TEST(MpzTest, MovedFromObjectsStayUsable) {
  MPZ source = Dec("-98765432109876543210987654321");
  MPZ moved(std::move(source));
  EXPECT_EQ(moved, Dec("-98765432109876543210987654321"));
  source.ToString();  // a valid integer, whatever its value
  source = 7ul;
  EXPECT_EQ(source + 1ul, Dec("8"));

  MPZ target = Dec("3");
  target = std::move(moved);
  EXPECT_EQ(target, Dec("-98765432109876543210987654321"));
  moved = Dec("4");
  EXPECT_EQ(moved * moved, Dec("16"));
}

TEST(MpzTest, AssignsAnUnsignedLong) {
  MPZ value = Dec("-1");
  value = 5;  // an int literal picks the one numeric assignment
  EXPECT_EQ(value, Dec("5"));
  // The expected text and bytes are those of 2^64 - 1, so this assumes a 64-bit unsigned long,
  // which fills exactly two words with 0xFF.
  value = ULONG_MAX;
  EXPECT_EQ(value.ToString(), "3w5e11264sgsf");
  EXPECT_THAT(value.GetBytes(),
              ElementsAre(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF));
}

}  // namespace
