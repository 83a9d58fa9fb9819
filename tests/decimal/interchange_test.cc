/*
 * Checks the decimal32, decimal64 and decimal128 interchange formats against _DecNumber: their
 * default bytes, the densely packed decimal encoding and byte order, the General Decimal
 * Arithmetic encoding vectors, special values, and rounding on conversion. ReadVectors reads the
 * vectors from PELVANE_DECTEST_DIR. RunVectors decodes each operand from hex or text, encodes it
 * through Encode with a half-up, non-trapping context, and compares the bytes or text and the
 * conditions given by StatusOf. _Bytes holds each value least significant byte first, and Hex and
 * FromHex convert to and from the vectors' most-significant-first text.
 */
#include "pelvane/decimal/interchange.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/decimal/decimal_test_support.h"

namespace {

using pelvane_test::FromHex;
using pelvane_test::Hex;
using pelvane_test::Number;
using pelvane_test::SigfpeCounter;
using pelvane_test::Text;
using std::decimal::_Context128;
using std::decimal::_ContextDefault;
using std::decimal::_DecNumber;
using std::decimal::decimal128;
using std::decimal::decimal32;
using std::decimal::decimal64;

// Copies and byte-level initialization rely on the formats being trivially copyable, so every byte
// of a value is carried over unchanged.
static_assert(std::is_trivially_copyable_v<decimal32> &&
              std::is_trivially_copyable_v<decimal64> &&
              std::is_trivially_copyable_v<decimal128>);

TEST(InterchangeTest, DefaultValues) {
  // The decimal128 default is not all zero bytes while the smaller defaults are, yet each decodes
  // as zero: decimal128 at exponent 0, the others at their lowest exponent.
  EXPECT_EQ(Hex(decimal128()), "22080000000000000000000000000000");
  EXPECT_EQ(Hex(decimal64()), "0000000000000000");
  EXPECT_EQ(Hex(decimal32()), "00000000");

  // Braces keep this a variable; with parentheses it would declare a function.
  const _DecNumber zero{decimal128()};
  EXPECT_EQ(zero.digits, 1);
  EXPECT_EQ(zero.exponent, 0);
  EXPECT_EQ(zero.bits, 0);
  EXPECT_EQ(Text(_DecNumber(decimal64())), "0E-398");
  EXPECT_EQ(Text(_DecNumber(decimal32())), "0E-101");
}

// A build that links decNumber's binary integer decimal codecs by mistake
// writes 1 as 0x3040...01, 0x31C0...01 and 0x32800001.
TEST(InterchangeTest, EncodingIsDenselyPackedDecimal) {
  const _DecNumber one(1);
  _Context128 context;
  decimal32 d32;
  decimal64 d64;
  decimal128 d128;
  EXPECT_EQ(Hex(*one._ToDecimal32(&d32, &context)), "22500001");
  EXPECT_EQ(Hex(*one._ToDecimal64(&d64, &context)), "2238000000000001");
  EXPECT_EQ(Hex(*one._ToDecimal128(&d128, &context)),
            "22080000000000000000000000000001");
  EXPECT_EQ(Hex(decimal128(one)), "22080000000000000000000000000001");
  // Index 0 is the least significant byte and index 15 the most significant, the reverse of the
  // order Hex prints them in.
  EXPECT_EQ(d128._Bytes[0], 0x01);
  EXPECT_EQ(d128._Bytes[15], 0x22);
}

TEST(InterchangeTest, BitwiseInitializeAndCopyKeepTheBytes) {
  const unsigned char bytes[16] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                                   0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C,
                                   0x0D, 0x0E, 0x0F, 0xA2};
  decimal128 value;
  value._BitwiseInitialize(bytes);
  const decimal128 copy(value);
  // A decimal32 takes only the first four bytes of the array, so it reads back as 04030201.
  EXPECT_EQ(Hex(copy), "A20F0E0D0C0B0A090807060504030201");
  decimal32 small;
  small._BitwiseInitialize(bytes);
  EXPECT_EQ(Hex(decimal32(small)), "04030201");
}

// The General Decimal Arithmetic encoding vectors, read at run time:
//   id apply #hex   -> string      decode
//   id apply #hex   -> #hex        decode and encode again (canonical form)
//   id apply string -> #hex conds  encode, with the conditions it raises
//   id apply string -> string      encode and decode again
struct Vector {
  std::string id;
  std::string operand;
  std::string result;
  std::vector<std::string> conditions;
};

std::vector<Vector> ReadVectors(const std::string& name) {
  // A missing file simply yields no vectors; RunVectors catches that through its minimum count.
  std::ifstream file(std::string(PELVANE_DECTEST_DIR) + "/" + name);
  std::vector<Vector> vectors;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    Vector vector;
    std::string operation;
    std::string arrow;
    // Lines whose second word is not apply, such as blank lines, comments and settings, are
    // skipped without failing.
    if (!(words >> vector.id >> operation) || operation != "apply") continue;
    words >> vector.operand >> arrow >> vector.result;
    if (arrow != "->") {
      ADD_FAILURE() << "unreadable vector: " << line;
      continue;
    }
    // The words after the result are the conditions the operation must raise.
    for (std::string condition; words >> condition;) {
      vector.conditions.push_back(condition);
    }
    vectors.push_back(vector);
  }
  return vectors;
}

// Builds the decContext status that the listed conditions stand for; an unknown name fails the
// test and adds no bit.
uint32_t StatusOf(const std::vector<std::string>& conditions) {
  static const std::map<std::string, uint32_t> kBits = {
      {"Clamped", DEC_Clamped},   {"Subnormal", DEC_Subnormal},
      {"Rounded", DEC_Rounded},   {"Inexact", DEC_Inexact},
      {"Underflow", DEC_Underflow}, {"Overflow", DEC_Overflow}};
  uint32_t status = 0;
  for (const std::string& condition : conditions) {
    const auto bit = kBits.find(condition);
    if (bit == kBits.end()) {
      ADD_FAILURE() << "unknown condition " << condition;
    } else {
      status |= bit->second;
    }
  }
  return status;
}

// Encodes under a context that rounds half up, as the vectors do, and traps
// nothing; returns the conditions raised.
template <class Decimal>
Decimal Encode(const _DecNumber& number, uint32_t& status) {
  _Context128 context;
  Decimal value;
  if constexpr (std::is_same_v<Decimal, decimal32>) {
    number._ToDecimal32(&value, &context);
  } else if constexpr (std::is_same_v<Decimal, decimal64>) {
    number._ToDecimal64(&value, &context);
  } else {
    number._ToDecimal128(&value, &context);
    // For decimal128 the converting constructor must give the same bytes as _ToDecimal128 under
    // this context.
    EXPECT_EQ(Hex(decimal128(number)), Hex(value));
  }
  status = context.status;
  return value;
}

template <class Decimal>
void RunVectors(const std::string& name, size_t least_count) {
  const std::vector<Vector> vectors = ReadVectors(name);
  // The minimum count keeps a missing or truncated file from passing with few or no vectors.
  ASSERT_GE(vectors.size(), least_count)
      << "cannot read " << PELVANE_DECTEST_DIR << "/" << name;
  for (const Vector& vector : vectors) {
    SCOPED_TRACE(vector.id + " " + vector.operand + " -> " + vector.result);
    const bool from_hex = vector.operand[0] == '#';
    // Hex operands, marked by #, decode through the format's bytes; text operands parse exactly
    // into a working number.
    const _DecNumber number =
        from_hex ? _DecNumber(FromHex<Decimal>(vector.operand.substr(1)))
                 : Number(vector.operand);
    // Hex to text is a pure decode, so nothing is encoded and no conditions are compared.
    if (from_hex && vector.result[0] != '#') {
      EXPECT_EQ(Text(number), vector.result);
      continue;
    }
    uint32_t status = 0;
    const Decimal encoded = Encode<Decimal>(number, status);
    if (vector.result[0] == '#') {
      // Hex writes upper-case digits, so the expected hex is upper-cased before comparing.
      EXPECT_EQ(Hex(encoded), pelvane_test::Upper(vector.result.substr(1)));
    } else {
      // A text result means encode and then decode again, comparing the text of the round trip.
      EXPECT_EQ(Text(_DecNumber(encoded)), vector.result);
    }
    // Every encoding case compares the raised conditions exactly, so an extra Rounded or Clamped
    // fails just as a missing one does.
    EXPECT_EQ(status, StatusOf(vector.conditions));
  }
}

TEST(InterchangeTest, Decimal128EncodeVectors) {
  RunVectors<decimal128>("dqEncode.decTest", 300);
}
TEST(InterchangeTest, Decimal64EncodeVectors) {
  RunVectors<decimal64>("ddEncode.decTest", 300);
}
TEST(InterchangeTest, Decimal32EncodeVectors) {
  RunVectors<decimal32>("dsEncode.decTest", 200);
}

// Special values: the continuation of an infinity is ignored, that of a NaN
// is its payload; bit 25 of the top word tells a signalling NaN.
TEST(InterchangeTest, DecodesSpecialValues) {
  struct Case {
    const char* hex;
    const char* text;
  };
  const Case cases[] = {
      {"78000000000000000000000000000000", "Infinity"},
      {"F8001234567890ABCDEF001234567890", "-Infinity"},
      {"7C0000000000000000000000000000A3", "NaN123"},
      {"7E0000000000000000000000000000A3", "sNaN123"},
      {"FC000000000000000000000000000000", "-NaN"},
      {"FE003FF3FCFF3FCFF3FCFF3FCFF3FCFF", "-sNaN999999999999999999999999999999999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(_DecNumber(FromHex<decimal128>(c.hex))), c.text) << c.hex;
  }
}

TEST(InterchangeTest, FullCoefficientDecodes) {
  const _DecNumber number(
      FromHex<decimal128>("2608134b9c1e28e56f3c127177823534"));
  // A full 34-digit coefficient fills (34 + 2) / 3 = 12 units, so unit 11 holds the leading 1 and
  // units 12 to 14 stay zero.
  EXPECT_EQ(Text(number), "1234567890123456789012345678901234");
  EXPECT_EQ(number.digits, 34);
  EXPECT_EQ(number.lsu[11], 1);
  EXPECT_EQ(number.lsu[12], 0);
  EXPECT_EQ(number.lsu[13], 0);
  EXPECT_EQ(number.lsu[14], 0);
}

// Canonical values come back as the same bytes.
TEST(InterchangeTest, DecodeThenEncodeKeepsTheBytes) {
  for (const char* hex :
       {"22080000000000000000000000000001", "A20780000000000000000000000003D0",
        "77FFCFF3FCFF3FCFF3FCFF3FCFF3FCFF", "00000000000000000000000000000001",
        "A2078000000000000000000000000000", "DFFFC000000000000000000000000000",
        "80000000000000000000000000000000", "78000000000000000000000000000000"}) {
    // Decoding into a working number and encoding back through the converting constructor must
    // reproduce each canonical value's bytes.
    EXPECT_EQ(Hex(decimal128(_DecNumber(FromHex<decimal128>(hex)))), hex);
  }
}

// Python's decimal module, context of 34 digits, half-up, exponents -6143
// to 6144, clamped. Where half-even would give another result it is marked.
TEST(InterchangeTest, ConvertingConstructorRoundsHalfUpWithoutSignal) {
  struct Case {
    const char* number;
    const char* rounded;
  };
  const Case cases[] = {
      {"12345678901234567890123456789012345",  // half-even: ...234E+34
       "1.234567890123456789012345678901235E+34"},
      {"-12345678901234567890123456789012345",
       "-1.234567890123456789012345678901235E+34"},
      {"1234567890123456789012345678901234450",
       "1.234567890123456789012345678901234E+36"},
      {"99999999999999999999999999999999995",
       "1.000000000000000000000000000000000E+35"},
      {"-99999999999999999999999999999999995E-6200", "-1.00000000000E-6165"},
      {"1234567890123456789012345678901234500000",  // half-even: ...234E+39
       "1.234567890123456789012345678901235E+39"},
      {"123456789012345678901234567890123450000000001",
       "1.234567890123456789012345678901235E+44"},
      {"123456789012345678901234567890123449999999999",
       "1.234567890123456789012345678901234E+44"},
      {"12345678901234567890123456789012345E-40",  // half-even: ...234
       "0.000001234567890123456789012345678901235"},
      {"15E-6177", "2E-6176"},
      {"25E-6177", "3E-6176"},    // half-even: 2E-6176
      {"-25E-6177", "-3E-6176"},  // half-even: -2E-6176
      {"5E-6177", "1E-6176"},     // half-even: 0E-6176
      {"4E-6177", "0E-6176"},
      {"1E+6145", "Infinity"},
      {"-1E+6145", "-Infinity"},
      {"999E+6142", "9.990000000000000000000000000000000E+6144"},
      {"123456789012345678901234567890123456789012345E+6100",
       "1.234567890123456789012345678901235E+6144"},
  };
  SigfpeCounter sigfpe;
  for (const Case& c : cases) {
    // The conversion passes through decimal128's converting constructor, so 1E+6145 becomes
    // Infinity and 25E-6177 rounds up to 3E-6176, all without SIGFPE.
    EXPECT_EQ(Text(_DecNumber(decimal128(Number(c.number)))), c.rounded)
        << c.number;
  }
  EXPECT_EQ(sigfpe.count(), 0);
}

// The caller's context decides rounding, collects the conditions and, with
// its traps, raises the signal.
TEST(InterchangeTest, ToDecimalUsesTheCallersContext) {
  // -1E+6145 is beyond decimal128's largest exponent, so both contexts below must overflow it to
  // -Infinity.
  const _DecNumber huge = Number("-1E+6145");
  {
    SigfpeCounter sigfpe;
    _ContextDefault context;
    decimal128 value;
    // The returned pointer is the output argument.
    EXPECT_EQ(huge._ToDecimal128(&value, &context), &value);
    // _ContextDefault traps overflow, so one SIGFPE is counted; the handler returns, so the result
    // is still written.
    EXPECT_EQ(sigfpe.count(), 1);  // overflow is trapped
    EXPECT_NE(context.status & DEC_Overflow, 0u);
    EXPECT_EQ(Text(_DecNumber(value)), "-Infinity");
  }
  {
    SigfpeCounter sigfpe;
    _Context128 context;
    decimal128 value;
    // _Context128 raises the same Overflow condition but traps nothing.
    huge._ToDecimal128(&value, &context);
    EXPECT_EQ(sigfpe.count(), 0);
    EXPECT_NE(context.status & DEC_Overflow, 0u);
    EXPECT_EQ(Text(_DecNumber(value)), "-Infinity");
  }
  {
    SigfpeCounter sigfpe;
    _ContextDefault context;
    // Rounding down truncates 12345679 to seven digits, 1.234567E+7, for decimal32, while
    // decimal64 holds all eight digits exactly.
    context.round = DEC_ROUND_DOWN;
    const _DecNumber eight_digits = Number("12345679");
    decimal32 d32;
    decimal64 d64;
    EXPECT_EQ(eight_digits._ToDecimal32(&d32, &context), &d32);
    EXPECT_EQ(Text(_DecNumber(d32)), "1.234567E+7");
    EXPECT_EQ(context.status, static_cast<uint32_t>(DEC_Inexact | DEC_Rounded));
    EXPECT_EQ(eight_digits._ToDecimal64(&d64, &context), &d64);
    EXPECT_EQ(Text(_DecNumber(d64)), "12345679");
    EXPECT_EQ(sigfpe.count(), 0);  // inexact and rounded are not trapped
  }
}

}  // namespace
