/*
 * Checks the byte conversions of Convert. They cover a byte-array VARIANT, a pointer with a
 * length, and a vector or string turned into a managed Array<Byte>, an Array<Byte> turned back
 * into a vector or string, and Base64 text decoded to bytes. Bytes copies a managed array into a
 * std::vector so gmock matchers can inspect it. ByteArrayVariant builds SAFEARRAYs with chosen
 * bounds and predictable contents. The Base64 checks pair fixed inputs with known decodings and
 * add seeded random round trips on every SIMD target, with the runtime's own decoder as a second
 * reference.
 */
#include "pelvane/convert/convert.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "pelvane/encoding/base64.h"
#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/system_convert.h"
#include "tests/support/simd_targets.h"

namespace {

using ::testing::ElementsAre;
using System::Array;
using System::Byte;

// Copies the managed array through the range that Pin() returns, so the copy is taken while that
// pinned view is alive and the result outlives it.
std::vector<Byte> Bytes(const Array<Byte>& array) {
  const auto pinned = array.Pin();
  return std::vector<Byte>(pinned.begin(), pinned.end());
}

// A byte-array variant over a new array with the given bounds (dimension 1
// first), its data numbered 1, 2, 3, ...
class ByteArrayVariant {
 public:
  // The data size is cbElements times every dimension's cElements. For example, {{3, 0}, {2, 0}}
  // over VT_UI1 gives 1 * 3 * 2 = 6 bytes numbered 1 to 6. Past 255 the numbers wrap modulo 256.
  explicit ByteArrayVariant(std::vector<SAFEARRAYBOUND> bounds, VARTYPE element = VT_UI1) {
    VariantInit(&variant_);
    variant_.vt = VT_ARRAY | element;
    variant_.parray = SafeArrayCreate(element, static_cast<UINT>(bounds.size()), bounds.data());
    std::size_t size = variant_.parray->cbElements;
    for (const SAFEARRAYBOUND& bound : bounds) size *= bound.cElements;
    auto* data = static_cast<unsigned char*>(variant_.parray->pvData);
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<unsigned char>(i + 1);
  }
  // VariantClear destroys the SAFEARRAY because vt carries VT_ARRAY, so this object alone owns the
  // array it created.
  ~ByteArrayVariant() { VariantClear(&variant_); }

  VARIANT& get() { return variant_; }

 private:
  VARIANT variant_;
};

// SafeArrayCreateVector zero-fills its data, so only the byte that is set differs, and _variant_t
// is passed through the VARIANT overload.
TEST(ToByteArrayFromVariantTest, CopiesTheBytesOfDimensionOne) {
  ByteArrayVariant five({{5, 0}});
  EXPECT_THAT(Bytes(Convert::ToByteArray(five.get())), ElementsAre(1, 2, 3, 4, 5));

  ByteArrayVariant empty({{0, 0}});  // bounds 0 to -1
  const Array<Byte> none = Convert::ToByteArray(empty.get());
  ASSERT_FALSE(none == nullptr);
  EXPECT_EQ(none.Length(), 0);

  _variant_t wrapped;
  wrapped.vt = VT_ARRAY | VT_UI1;
  wrapped.parray = SafeArrayCreateVector(VT_UI1, 0, 3);
  static_cast<unsigned char*>(wrapped.parray->pvData)[2] = 0xAB;
  EXPECT_THAT(Bytes(Convert::ToByteArray(wrapped)), ElementsAre(0, 0, 0xAB));
}

// Each probe VARIANT borrows by_value's array and is never cleared, so the array is freed only
// once, by by_value. A by-reference tag, signed bytes, a string, an empty tag and a scalar byte
// must all give null.
TEST(ToByteArrayFromVariantTest, AnythingButAByteArrayByValueGivesNull) {
  ByteArrayVariant by_value({{4, 0}});
  SAFEARRAY* array = by_value.get().parray;
  const VARTYPE refused[] = {VT_ARRAY | VT_UI1 | VT_BYREF, VT_ARRAY | VT_I1, VT_BSTR, VT_EMPTY,
                             VT_UI1};
  for (const VARTYPE tag : refused) {
    VARIANT v;
    VariantInit(&v);
    v.vt = tag;
    v.parray = array;
    EXPECT_TRUE(Convert::ToByteArray(v) == nullptr) << tag;
  }
  // Here the array really holds VT_I1 elements, not just a VT_I1 tag, and it is still refused.
  ByteArrayVariant signed_bytes({{4, 0}}, VT_I1);
  EXPECT_TRUE(Convert::ToByteArray(signed_bytes.get()) == nullptr);

  VARIANT no_array;
  VariantInit(&no_array);
  no_array.vt = VT_ARRAY | VT_UI1;
  no_array.parray = nullptr;
  EXPECT_TRUE(Convert::ToByteArray(no_array) == nullptr);
}

// With a lower bound other than 0, upper bound + 1 is not the element count;
// the element count is copied, and never more than the data holds.
TEST(ToByteArrayFromVariantTest, OtherLowerBoundsAndMoreDimensionsStayInsideTheData) {
  ByteArrayVariant from_three({{4, 3}});  // bounds 3 to 6
  EXPECT_THAT(Bytes(Convert::ToByteArray(from_three.get())), ElementsAre(1, 2, 3, 4));

  ByteArrayVariant from_minus_two({{4, -2}});  // bounds -2 to 1
  EXPECT_THAT(Bytes(Convert::ToByteArray(from_minus_two.get())), ElementsAre(1, 2, 3, 4));

  // The upper bound wraps past LONG's range to -2147483647; the count does not.
  ByteArrayVariant near_the_top({{4, 0x7FFFFFFE}});
  EXPECT_THAT(Bytes(Convert::ToByteArray(near_the_top.get())), ElementsAre(1, 2, 3, 4));

  // Only dimension one's count is taken: 3 of the 6 bytes, numbered 1, 2, 3.
  ByteArrayVariant three_by_two({{3, 0}, {2, 0}});
  EXPECT_THAT(Bytes(Convert::ToByteArray(three_by_two.get())), ElementsAre(1, 2, 3));

  // The second dimension has no elements, so the data holds 3 * 0 = 0 bytes, and the result is
  // empty even though dimension one counts 3.
  ByteArrayVariant three_by_none({{3, 0}, {0, 0}});
  EXPECT_EQ(Convert::ToByteArray(three_by_none.get()).Length(), 0);
}

// A null pointer is refused only when there is something to read, and a negative length raises
// OverflowException rather than ArgumentNullException.
TEST(ToByteArrayFromPointerTest, CopiesLengthBytes) {
  const unsigned char data[] = {0, 0xFF, 7};
  EXPECT_THAT(Bytes(Convert::ToByteArray(data, 3)), ElementsAre(0, 0xFF, 7));
  EXPECT_EQ(Convert::ToByteArray(nullptr, 0).Length(), 0);  // reads nothing
  EXPECT_THROW(Convert::ToByteArray(data, -1), System::OverflowException);
  EXPECT_THROW(Convert::ToByteArray(nullptr, 1), System::ArgumentNullException);
}

// Embedded zeros and high bytes survive both vector members and the string overload. Empty input
// gives a non-null array of length 0, not null.
TEST(ToByteArrayFromNativeTest, VectorsAndStringsKeepEveryByte) {
  const std::vector<unsigned char> v = {0x61, 0, 0xE9, 0xFF};
  EXPECT_THAT(Bytes(Convert::ToByteArray(v)), ElementsAre(0x61, 0, 0xE9, 0xFF));
  EXPECT_THAT(Bytes(Convert::ToByteArray2(v)), ElementsAre(0x61, 0, 0xE9, 0xFF));
  EXPECT_THAT(Bytes(Convert::ToByteArray(std::string("ab\0cd", 5))),
              ElementsAre('a', 'b', 0, 'c', 'd'));
  for (const Array<Byte>& empty :
       {Convert::ToByteArray(std::vector<unsigned char>()),
        Convert::ToByteArray2(std::vector<unsigned char>()), Convert::ToByteArray(std::string())}) {
    ASSERT_FALSE(empty == nullptr);
    EXPECT_EQ(empty.Length(), 0);
  }
}

TEST(ToByteVectorTest, CopiesEveryByteAndNullThrows) {
  // New(4) zero-fills, so elements 1 and 3 stay 0, and the copies must keep those zeros, also in
  // ToString.
  const Array<Byte> array = Array<Byte>::New(4);
  array[0] = 'x';
  array[2] = 0xE9;
  const std::vector<unsigned char> expected = {'x', 0, 0xE9, 0};
  EXPECT_EQ(Convert::ToByteVector(array), expected);
  EXPECT_EQ(Convert::ToByteVector2(array), expected);
  EXPECT_EQ(Convert::ToString(array), std::string("x\0\xE9\0", 4));

  const Array<Byte> empty = Array<Byte>::New(0);
  EXPECT_TRUE(Convert::ToByteVector(empty).empty());
  EXPECT_TRUE(Convert::ToByteVector2(empty).empty());
  EXPECT_EQ(Convert::ToString(empty), "");

  // A default-constructed Array<Byte> is null, and each of the three members raises the runtime's
  // NullReferenceException for it.
  const Array<Byte> null;
  EXPECT_THROW(Convert::ToByteVector(null), System::NullReferenceException);
  EXPECT_THROW(Convert::ToByteVector2(null), System::NullReferenceException);
  EXPECT_THROW(Convert::ToString(null), System::NullReferenceException);
}

// Expected bytes from python3's base64.b64decode.
TEST(FromBase64StringTest, DecodesTheTextUpToTheFirstNul) {
  EXPECT_THAT(Convert::FromBase64String("TWFu"), ElementsAre('M', 'a', 'n'));
  EXPECT_THAT(Bytes(Convert::ToByteArrayFromBase64String("TWFu")), ElementsAre('M', 'a', 'n'));
  // The CR LF between the two groups is skipped, and the second group decodes with its padding.
  EXPECT_THAT(Convert::FromBase64String("//79\r\nTQ=="), ElementsAre(0xFF, 0xFE, 0xFD, 'M'));
  // The "!!" after the NUL would be rejected if read, so this proves that decoding stops at the
  // first NUL.
  EXPECT_THAT(Convert::FromBase64String(std::string("TQ==\0!!", 7)), ElementsAre('M'));

  // Empty text decodes to no bytes, and the Array member still returns a non-null empty array.
  EXPECT_TRUE(Convert::FromBase64String("").empty());
  const Array<Byte> empty = Convert::ToByteArrayFromBase64String("");
  ASSERT_FALSE(empty == nullptr);
  EXPECT_EQ(empty.Length(), 0);
}

// Random bytes of every length up to 300 through the library's own encoder,
// an independent codec, come back from both members and from the runtime's
// decoder on the managed string; still with white space put anywhere (the
// exact path), and never once a character is broken. Narrow text decodes
// its clean groups through the SIMD kernels: every target is run.
class FromBase64StringEveryTargetTest : public pelvane_test::EverySimdTarget {};
// Runs every test of this fixture once for each SIMD target.
PELVANE_INSTANTIATE_FOR_EVERY_SIMD_TARGET(FromBase64StringEveryTargetTest);

// The seed is fixed, so the text of every round is reproducible. Because 301 and 3 are coprime,
// each length from 0 to 300 meets each of the three variants: plain, with white space, and broken.
TEST_P(FromBase64StringEveryTargetTest, RandomTextWithAndWithoutWhiteSpaceAndBroken) {
  std::mt19937 random(64);
  for (int round = 0; round < 1800; ++round) {
    // Over 1800 rounds, lengths 0 to 294 occur six times and 295 to 300 five times.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(round % 301));
    for (auto& b : bytes) b = static_cast<unsigned char>(random());
    std::string text = base64::encode(bytes);
    if (round % 3 == 1) {
      // Inserts 1 to 5 white-space characters. A position may be text.size(), so white space can
      // land at either end.
      for (int n = 1 + round % 5; n > 0; --n) {
        text.insert(random() % (text.size() + 1), 1, " \t\r\n"[random() % 4]);
      }
    }
    // Empty text is never broken. Round 602, for example, has length 602 % 301 = 0 and 602 % 3 =
    // 2, yet it still must decode to nothing.
    const bool broken = round % 3 == 2 && !text.empty();
    if (broken) {
      const char bad[] = {'-', '_', '.', '\xE9', '\x80', '\v'};
      // The replaced character may even be padding. Each substitute is outside the standard
      // alphabet: URL-safe symbols, a dot, high bytes, and a vertical tab, which is not accepted
      // white space.
      text[random() % text.size()] = bad[random() % std::size(bad)];
    }
    const System::String managed = Convert::ToSystemString(text);
    if (broken) {
      // All three decoders must reject the same text, so the library matches the runtime on
      // failure too.
      EXPECT_THROW(Convert::FromBase64String(text), System::FormatException);
      EXPECT_THROW(Convert::ToByteArrayFromBase64String(text), System::FormatException);
      EXPECT_THROW(System::Convert::FromBase64String(managed), System::FormatException);
      continue;
    }
    ASSERT_EQ(Convert::FromBase64String(text), bytes) << text;
    ASSERT_EQ(Bytes(Convert::ToByteArrayFromBase64String(text)), bytes) << text;
    ASSERT_EQ(Bytes(System::Convert::FromBase64String(managed)), bytes) << text;
  }
}

// Expected bytes from python3's base64.b64decode; the bits left over before
// the padding are dropped, whatever they are.
TEST(FromBase64StringTest, DropsTheBitsLeftOverBeforeThePadding) {
  // T is 010011 and R is 010001. The first eight of those twelve bits are 01001101 ('M'), and the
  // non-zero leftover 0001 is ignored.
  EXPECT_THAT(Convert::FromBase64String("TR=="), ElementsAre('M'));
  // TWF gives 010011 010110 000101, that is 'M', 'a' and the leftover bits 01, which are dropped.
  EXPECT_THAT(Convert::FromBase64String("TWF="), ElementsAre('M', 'a'));
  EXPECT_THAT(Convert::FromBase64String("TWFuTR=="), ElementsAre('M', 'a', 'n', 'M'));
}

TEST(FromBase64StringTest, RejectedTextRaisesTheRuntimesFormatException) {
  // From left to right, the cases are: lengths that are not a multiple of four, too much padding,
  // padding before more groups, data after padding, leading padding, the URL-safe alphabet, high
  // bytes, seven data characters split by a newline, and seven split by a space.
  for (const std::string text : {"TQ", "TQ=", "T===", "====", "TQ==TQ==", "TQ=A", "=TQA", "-_==",
                                 "TQ\xE9=", "TWFu\x80WFu", "TWFuT\nWF", "TWFu TQ="}) {
    EXPECT_THROW(Convert::FromBase64String(text), System::FormatException) << text;
    EXPECT_THROW(Convert::ToByteArrayFromBase64String(text), System::FormatException) << text;
  }
}

}  // namespace
