/*
 * Tests VectorIO, which packs values little-endian into a byte vector or a raw buffer at an int
 * position that it advances, and reads them back. Two helper templates run one value through every
 * write and read form. Further tests cover a whole record, the bounds checks of reads from
 * vectors, how vector writes grow or cut the buffer, positions outside the int range, a value that
 * is also the buffer, and raw block copies. Checked reads throw VectorIOException and leave the
 * target and the position alone, while vector writes throw standard exceptions before changing
 * anything.
 */
#include "pelvane/binary/vector_io.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "gmock/gmock.h"
#include "gtest/gtest.h"

namespace {

using Bytes = std::vector<unsigned char>;
using ::testing::ElementsAreArray;

// Expected bytes below are little-endian packings from python3's struct
// module ('<i', '<h', '<H', '<B', '<d', '<I' of the value's low 32 bits).

// The stored form of a value, checked through every form that moves it: the
// vector write and the raw write both produce `stored` at an offset, leaving
// the bytes around it alone, and both reads of `stored` give `read_back`.
template <typename T>
void ExpectStoredForm(const T& value, const Bytes& stored, const T& read_back) {
  // Three filler bytes before the value and one after it make a write that starts early or runs
  // long visible.
  constexpr int kOffset = 3;
  Bytes expected(kOffset, 0xEE);
  expected.insert(expected.end(), stored.begin(), stored.end());
  expected.push_back(0xDD);

  // blank differs from expected only in the value's range, which is zeroed. The vector write must
  // therefore fill that range in place and keep the trailing 0xDD, because a fixed-size write does
  // not cut the vector the way text and byte writes do further down.
  Bytes blank = expected;
  std::fill(blank.begin() + kOffset, blank.end() - 1, 0x00);

  Bytes vector_buffer = blank;
  int position = kOffset;
  VectorIO::Write(vector_buffer, value, position);
  EXPECT_THAT(vector_buffer, ElementsAreArray(expected)) << "vector write";
  // The position moves past exactly the stored bytes: a 4-byte int written at 3 leaves the
  // position at 7.
  EXPECT_EQ(position, kOffset + static_cast<int>(stored.size()));

  Bytes raw_buffer = blank;
  position = kOffset;
  VectorIO::Write(raw_buffer.data(), value, position);
  EXPECT_THAT(raw_buffer, ElementsAreArray(expected)) << "raw write";
  EXPECT_EQ(position, kOffset + static_cast<int>(stored.size()));

  // Reads start from a value-initialised T and must replace it completely.
  T checked{};
  position = kOffset;
  VectorIO::Read(checked, expected, position);
  EXPECT_EQ(checked, read_back) << "checked read";
  EXPECT_EQ(position, kOffset + static_cast<int>(stored.size()));

  T raw{};
  position = kOffset;
  VectorIO::Read(raw, expected.data(), position);
  EXPECT_EQ(raw, read_back) << "raw read";
  EXPECT_EQ(position, kOffset + static_cast<int>(stored.size()));
}

// As above for the values stored narrower than their type, which have no
// byte-vector write.
template <typename T>
void ExpectNarrowForm(const T& value, const Bytes& stored, const T& read_back) {
  // One 0xEE guard sits on each side. Narrow values have only the raw write, and both reads take
  // the bare stored bytes from position 0.
  Bytes raw_buffer(stored.size() + 2, 0xEE);
  int position = 1;
  VectorIO::WriteNarrow(raw_buffer.data(), value, position);
  EXPECT_THAT(Bytes(raw_buffer.begin() + 1, raw_buffer.end() - 1), ElementsAreArray(stored));
  EXPECT_EQ(raw_buffer.front(), 0xEE);
  EXPECT_EQ(raw_buffer.back(), 0xEE);
  EXPECT_EQ(position, 1 + static_cast<int>(stored.size()));

  T checked{};
  position = 0;
  VectorIO::ReadNarrow(checked, stored, position);
  EXPECT_EQ(checked, read_back) << "checked read";
  EXPECT_EQ(position, static_cast<int>(stored.size()));

  T raw{};
  position = 0;
  VectorIO::ReadNarrow(raw, stored.data(), position);
  EXPECT_EQ(raw, read_back) << "raw read";
  EXPECT_EQ(position, static_cast<int>(stored.size()));
}

TEST(VectorIOStoredForm, Int) {
  ExpectStoredForm<int>(258, {0x02, 0x01, 0x00, 0x00}, 258);
  ExpectStoredForm<int>(-1, {0xFF, 0xFF, 0xFF, 0xFF}, -1);
  ExpectStoredForm<int>(0x12345678, {0x78, 0x56, 0x34, 0x12}, 0x12345678);
  ExpectStoredForm<int>(INT_MIN, {0x00, 0x00, 0x00, 0x80}, INT_MIN);
}

// A long always takes 4 bytes here, whatever its width on the host.
TEST(VectorIOStoredForm, LongKeepsFourBytesAndReadsBackSignExtended) {
  ExpectStoredForm<long>(-2, {0xFE, 0xFF, 0xFF, 0xFF}, -2);
  ExpectStoredForm<long>(2147483647L, {0xFF, 0xFF, 0xFF, 0x7F}, 2147483647L);
  ExpectStoredForm<long>(-2147483648L, {0x00, 0x00, 0x00, 0x80}, -2147483648L);
  // Bits above the low 32 are dropped; bit 31 decides the sign read back.
  ExpectStoredForm<long>(0x123456789L, {0x89, 0x67, 0x45, 0x23}, 0x23456789L);
  // 0x180000001 keeps only 0x80000001, whose bit 31 is set, so it reads back as 0x80000001 - 2^32
  // = -2147483647.
  ExpectStoredForm<long>(0x180000001L, {0x01, 0x00, 0x00, 0x80}, -2147483647L);
}

TEST(VectorIOStoredForm, SixteenBitValues) {
  ExpectStoredForm<short>(-2, {0xFE, 0xFF}, -2);
  ExpectStoredForm<short>(0x1234, {0x34, 0x12}, 0x1234);
  ExpectStoredForm<short>(-32768, {0x00, 0x80}, -32768);
  ExpectStoredForm<unsigned short>(65535, {0xFF, 0xFF}, 65535);
  ExpectStoredForm<unsigned short>(0xBEEF, {0xEF, 0xBE}, 0xBEEF);
}

TEST(VectorIOStoredForm, UnsignedChar) {
  ExpectStoredForm<unsigned char>(0xAB, {0xAB}, 0xAB);
  ExpectStoredForm<unsigned char>(0x00, {0x00}, 0x00);
}

// WriteNarrow keeps the low half of the value: 65536 + 5 keeps 0x0005, and a 16-bit value keeps
// its low byte. So int16 -1 stores 0xFF and reads back as 255, not -1.
TEST(VectorIOStoredForm, NarrowValuesKeepLowBytesAndReadBackZeroExtended) {
  ExpectNarrowForm<std::uint32_t>(65536 + 5, {0x05, 0x00}, 5);
  ExpectNarrowForm<std::uint32_t>(65535, {0xFF, 0xFF}, 65535);
  ExpectNarrowForm<std::uint32_t>(0xFFFFFFFF, {0xFF, 0xFF}, 65535);
  ExpectNarrowForm<std::uint16_t>(0x1FF, {0xFF}, 255);
  ExpectNarrowForm<std::uint16_t>(0x80, {0x80}, 128);
  ExpectNarrowForm<std::int16_t>(-1, {0xFF}, 255);
  ExpectNarrowForm<std::int16_t>(0x7F, {0x7F}, 0x7F);
}

// Only the double m_dt is stored, as 8 little-endian bytes. The status is neither written nor
// read, so an invalid date writes normally, and a read replaces the target's date while keeping
// its null status.
TEST(VectorIOStoredForm, DateStoresItsDateValueOnly) {
  const struct {
    double date;
    Bytes stored;
  } cases[] = {
      {45000.75, {0x00, 0x00, 0x00, 0x00, 0x18, 0xF9, 0xE5, 0x40}},
      {-1.5, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0xBF}},
      {0.5, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    // The status is set to invalid to show that writes ignore it.
    COleDateTime invalid(c.date);
    invalid.SetStatus(COleDateTime::invalid);
    Bytes vector_buffer;
    int position = 0;
    VectorIO::Write(vector_buffer, invalid, position);
    EXPECT_THAT(vector_buffer, ElementsAreArray(c.stored));
    EXPECT_EQ(position, 8);

    Bytes raw_buffer(8);
    position = 0;
    VectorIO::Write(raw_buffer.data(), invalid, position);
    EXPECT_THAT(raw_buffer, ElementsAreArray(c.stored));

    for (bool checked : {true, false}) {
      COleDateTime target(7.0);
      target.SetStatus(COleDateTime::null);
      position = 0;
      if (checked) {
        VectorIO::Read(target, c.stored, position);
      } else {
        VectorIO::Read(target, c.stored.data(), position);
      }
      EXPECT_EQ(target.m_dt, c.date);
      EXPECT_EQ(target.GetStatus(), COleDateTime::null);
      EXPECT_EQ(position, 8);
    }
  }
}

// Writes one value of each type in turn and reads them back in the same order. Their sizes, 4 + 4
// + 2 + 2 + 1 + 8 + 5, add up to the 26 packed bytes: the long takes 4 bytes like the int, and the
// text has no terminator but keeps its embedded NUL.
TEST(VectorIORecord, MixedRecordMatchesPackedBytes) {
  // struct.pack('<iihHBd', -123456, -2, -300, 0xBEEF, 0xAB, 45000.75) + b'abc\x00d'
  const Bytes packed = {0xC0, 0x1D, 0xFE, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xD4,
                        0xFE, 0xEF, 0xBE, 0xAB, 0x00, 0x00, 0x00, 0x00, 0x18,
                        0xF9, 0xE5, 0x40, 0x61, 0x62, 0x63, 0x00, 0x64};
  // The length is given explicitly so that the embedded NUL and the 'd' after it are kept.
  const std::string text("abc\0d", 5);

  // Appending grows the vector one way when its capacity is short and
  // another when the room is already there; both must give the same bytes.
  for (std::size_t reserved : {0, 1, 5, 64}) {
    SCOPED_TRACE(reserved);
    Bytes buffer;
    buffer.reserve(reserved);
    int position = 0;
    // After every call the buffer ends right behind the value just written.
    VectorIO::Write(buffer, -123456, position);
    EXPECT_EQ(buffer.size(), 4u);
    VectorIO::Write(buffer, -2L, position);
    EXPECT_EQ(buffer.size(), 8u);
    VectorIO::Write(buffer, static_cast<short>(-300), position);
    EXPECT_EQ(buffer.size(), 10u);
    VectorIO::Write(buffer, static_cast<unsigned short>(0xBEEF), position);
    EXPECT_EQ(buffer.size(), 12u);
    VectorIO::Write(buffer, static_cast<unsigned char>(0xAB), position);
    EXPECT_EQ(buffer.size(), 13u);
    VectorIO::Write(buffer, COleDateTime(45000.75), position);
    EXPECT_EQ(buffer.size(), 21u);
    VectorIO::Write(buffer, text, position);
    EXPECT_THAT(buffer, ElementsAreArray(packed));
    EXPECT_EQ(position, static_cast<int>(packed.size()));
  }

  int i = 0;
  long l = 0;
  short s = 0;
  unsigned short us = 0;
  unsigned char uc = 0;
  COleDateTime date;
  std::string read_text;
  int position = 0;
  VectorIO::Read(i, packed, position);
  VectorIO::Read(l, packed, position);
  VectorIO::Read(s, packed, position);
  VectorIO::Read(us, packed, position);
  VectorIO::Read(uc, packed, position);
  VectorIO::Read(date, packed, position);
  // Text reads take an explicit length; 5 picks up "abc\0d" together with its NUL.
  VectorIO::Read(read_text, packed, position, 5);
  EXPECT_EQ(i, -123456);
  EXPECT_EQ(l, -2L);
  EXPECT_EQ(s, -300);
  EXPECT_EQ(us, 0xBEEF);
  EXPECT_EQ(uc, 0xAB);
  EXPECT_EQ(date.m_dt, 45000.75);
  EXPECT_EQ(read_text, text);
  EXPECT_EQ(position, static_cast<int>(packed.size()));
}

// A read that fails must leave its target and the position as they were.
TEST(VectorIOCheckedRead, FixedSizeBounds) {
  // An int needs 4 bytes, so on 10 bytes only positions 0 to 6 fit. The rows check 6, one past it,
  // the end, negative positions, and positions where position + 4 passes INT_MAX, which must be
  // refused even though the sum would not fit in an int.
  const Bytes ten(10, 0x11);
  const struct {
    const Bytes* buffer;
    int position;
    bool fits;
  } cases[] = {
      {&ten, 6, true},    // ends exactly at the end
      {&ten, 7, false},   // one byte short
      {&ten, 10, false},  // at the end
      {&ten, -1, false},  // before the start
      {&ten, INT_MIN, false},
      {&ten, INT_MAX, false},      // position + 4 overflows an int
      {&ten, INT_MAX - 3, false},  // position + 4 is INT_MAX exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    int value = -7;
    int position = c.position;
    if (c.fits) {
      VectorIO::Read(value, *c.buffer, position);
      EXPECT_EQ(value, 0x11111111);
      EXPECT_EQ(position, c.position + 4);
    } else {
      // On failure value must still be -7 and the position must be unchanged.
      EXPECT_THROW(VectorIO::Read(value, *c.buffer, position), VectorIOException);
      EXPECT_EQ(value, -7);
      EXPECT_EQ(position, c.position);
    }
  }
}

TEST(VectorIOCheckedRead, EmptyBufferThrowsForEveryFixedSize) {
  // Every fixed-size checked read, the narrow ones included, must throw on an empty vector.
  const Bytes empty;
  int position = 0;
  int i = 1;
  long l = 1;
  short s = 1;
  unsigned short us = 1;
  unsigned char uc = 1;
  COleDateTime date(1.0);
  std::uint32_t narrow32 = 1;
  std::uint16_t narrow16 = 1;
  std::int16_t narrow16s = 1;
  EXPECT_THROW(VectorIO::Read(i, empty, position), VectorIOException);
  EXPECT_THROW(VectorIO::Read(l, empty, position), VectorIOException);
  EXPECT_THROW(VectorIO::Read(s, empty, position), VectorIOException);
  EXPECT_THROW(VectorIO::Read(us, empty, position), VectorIOException);
  EXPECT_THROW(VectorIO::Read(uc, empty, position), VectorIOException);
  EXPECT_THROW(VectorIO::Read(date, empty, position), VectorIOException);
  EXPECT_THROW(VectorIO::ReadNarrow(narrow32, empty, position), VectorIOException);
  EXPECT_THROW(VectorIO::ReadNarrow(narrow16, empty, position), VectorIOException);
  EXPECT_THROW(VectorIO::ReadNarrow(narrow16s, empty, position), VectorIOException);
  EXPECT_EQ(position, 0);
  // The eight integer targets all started at 1, so a sum of 8 shows that none of them was written.
  EXPECT_EQ(i + l + s + us + uc + narrow32 + narrow16 + narrow16s, 8);
  EXPECT_EQ(date.m_dt, 1.0);
}

TEST(VectorIOCheckedRead, LengthBounds) {
  // String reads, byte-vector reads and ReadBlock share one rule: position and length are not
  // negative and position + length does not pass the size. So length 0 at position 5 of 5 bytes
  // fits, length 0 at 6 or -1 does not, and 1 + INT_MAX must not wrap back into range.
  const Bytes five = {'h', 'e', 'l', 'l', 'o'};
  const struct {
    int position;
    int length;
    bool fits;
  } cases[] = {
      {0, 5, true},        {2, 3, true},  {5, 0, true},                    // length 0 at the end
      {2, 4, false},       {6, 0, false}, {-1, 0, false}, {1, -1, false},  // negative length
      {1, INT_MAX, false},  // position + length overflows an int
      {INT_MAX, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << "," << c.length);
    std::string text = "keep";
    Bytes bytes = {9, 9};
    Bytes block = {7, 7, 7};
    int text_position = c.position;
    int bytes_position = c.position;
    int block_position = c.position;
    if (c.fits) {
      VectorIO::Read(text, five, text_position, c.length);
      VectorIO::Read(bytes, five, bytes_position, c.length);
      VectorIO::ReadBlock(block, five, c.length, block_position);
      const auto first = five.begin() + c.position;
      EXPECT_EQ(text, std::string(first, first + c.length));
      EXPECT_EQ(bytes, Bytes(first, first + c.length));
      EXPECT_EQ(text_position, c.position + c.length);
      EXPECT_EQ(bytes_position, c.position + c.length);
      EXPECT_EQ(block_position, c.position + c.length);
    } else {
      EXPECT_THROW(VectorIO::Read(text, five, text_position, c.length), VectorIOException);
      EXPECT_THROW(VectorIO::Read(bytes, five, bytes_position, c.length), VectorIOException);
      EXPECT_THROW(VectorIO::ReadBlock(block, five, c.length, block_position), VectorIOException);
      EXPECT_EQ(text, "keep");
      EXPECT_EQ(bytes, (Bytes{9, 9}));
      EXPECT_EQ(block, (Bytes{7, 7, 7}));
      EXPECT_EQ(text_position, c.position);
      EXPECT_EQ(bytes_position, c.position);
      EXPECT_EQ(block_position, c.position);
    }
  }
}

TEST(VectorIOCheckedRead, TextAndBytesBecomeExactlyTheSlice) {
  // The string or vector becomes exactly length bytes long, shrinking or growing as needed, and
  // NUL bytes are kept as data. A zero length empties the target and leaves the position where it
  // was.
  const Bytes buffer = {'a', 0x00, 'b', 'c'};
  std::string longer = "a much longer text";
  int position = 0;
  VectorIO::Read(longer, buffer, position, 3);
  EXPECT_EQ(longer, std::string("a\0b", 3));

  Bytes shorter = {1};
  position = 1;
  VectorIO::Read(shorter, buffer, position, 3);
  EXPECT_THAT(shorter, ElementsAreArray({0x00, 0x62, 0x63}));
  EXPECT_EQ(position, 4);

  VectorIO::Read(shorter, buffer, position, 0);
  EXPECT_TRUE(shorter.empty());
  EXPECT_EQ(position, 4);
}

TEST(VectorIOCheckedRead, ReadBlockFillsTheFrontOfTheDestination) {
  // When the destination is long enough, only its first length bytes are overwritten and the rest
  // is kept, giving {3,4,5,9,9}. A shorter destination is grown to exactly length.
  const Bytes buffer = {1, 2, 3, 4, 5, 6};
  Bytes destination = {9, 9, 9, 9, 9};
  int position = 2;
  VectorIO::ReadBlock(destination, buffer, 3, position);
  EXPECT_THAT(destination, ElementsAreArray({3, 4, 5, 9, 9}));
  EXPECT_EQ(position, 5);

  Bytes short_destination = {9};
  position = 0;
  VectorIO::ReadBlock(short_destination, buffer, 3, position);
  EXPECT_THAT(short_destination, ElementsAreArray({1, 2, 3}));

  position = 1;
  VectorIO::ReadBlock(destination, buffer, 0, position);
  EXPECT_THAT(destination, ElementsAreArray({3, 4, 5, 9, 9}));
  EXPECT_EQ(position, 1);
}

TEST(VectorIOExceptionTest, Messages) {
  // The default exception and the out-of-bounds one carry fixed messages that survive copying. The
  // exception a failed read throws can be caught as std::exception and cast back to
  // VectorIOException.
  EXPECT_STREQ(VectorIOException().what(), "Unknown exception");
  const VectorIOException thrown(VectorIOException::OutOfBounds{});
  EXPECT_STREQ(thrown.what(), "Impossibile leggere oltre i limiti del vettore");
  const VectorIOException copy(thrown);
  EXPECT_STREQ(copy.what(), "Impossibile leggere oltre i limiti del vettore");

  const Bytes empty;
  int position = 0;
  int value = 0;
  try {
    VectorIO::Read(value, empty, position);
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Impossibile leggere oltre i limiti del vettore");
    EXPECT_NE(dynamic_cast<const VectorIOException*>(&e), nullptr);
  }
}

TEST(VectorIOVectorWrite, FixedSizeGrowsWithZerosAndNeverShrinks) {
  // A fixed-size write past the end zero-fills the gap: at position 10 in an empty vector, bytes
  // 0-9 become 0 and 258 follows, for a size of 14. Inside a larger vector the bytes after the
  // value are kept.
  Bytes empty;
  int position = 10;
  VectorIO::Write(empty, 258, position);
  Bytes expected(10, 0x00);
  expected.insert(expected.end(), {0x02, 0x01, 0x00, 0x00});
  EXPECT_THAT(empty, ElementsAreArray(expected));
  EXPECT_EQ(position, 14);

  Bytes twenty(20, 0x55);
  position = 0;
  VectorIO::Write(twenty, -1, position);
  expected.assign(20, 0x55);
  std::fill_n(expected.begin(), 4, 0xFF);
  EXPECT_THAT(twenty, ElementsAreArray(expected));
  EXPECT_EQ(position, 4);

  // Overlapping the end: the vector grows by the missing bytes only.
  position = 18;
  VectorIO::Write(twenty, 258, position);
  EXPECT_EQ(twenty.size(), 22u);
  EXPECT_THAT(Bytes(twenty.begin() + 16, twenty.end()),
              ElementsAreArray({0x55, 0x55, 0x02, 0x01, 0x00, 0x00}));
}

TEST(VectorIOVectorWrite, TextAndBytesMakeTheBufferEndWithTheValue) {
  // Text and byte vectors make the buffer end right after the value. "abc" at 2 of 10 bytes leaves
  // 5 bytes, and an empty string at 3 cuts the buffer to 3. {00 FF} at 5 of 3 bytes zero-fills
  // bytes 3 and 4 and reaches 7, and an empty vector at 0 empties the buffer.
  Bytes buffer(10, 0x55);
  int position = 2;
  VectorIO::Write(buffer, std::string("abc"), position);
  EXPECT_THAT(buffer, ElementsAreArray({0x55, 0x55, 0x61, 0x62, 0x63}));
  EXPECT_EQ(position, 5);

  position = 3;
  VectorIO::Write(buffer, std::string(), position);
  EXPECT_THAT(buffer, ElementsAreArray({0x55, 0x55, 0x61}));
  EXPECT_EQ(position, 3);

  position = 5;
  VectorIO::Write(buffer, Bytes{0x00, 0xFF}, position);
  EXPECT_THAT(buffer, ElementsAreArray({0x55, 0x55, 0x61, 0x00, 0x00, 0x00, 0xFF}));
  EXPECT_EQ(position, 7);

  position = 0;
  VectorIO::Write(buffer, Bytes{}, position);
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(position, 0);
}

// A write must never touch memory before the buffer nor leave a position an
// int cannot hold; it fails before anything changes.
TEST(VectorIOVectorWrite, RejectsPositionsOutsideTheIntRange) {
  // A negative position throws std::out_of_range for every value type, empty values included. A
  // start of INT_MAX - 3 with 4 bytes would end at INT_MAX + 1, so it throws std::length_error
  // instead. In each case the buffer and the position are left unchanged.
  const Bytes original = {1, 2, 3};
  for (int start : {-1, -4, INT_MIN}) {
    SCOPED_TRACE(start);
    Bytes buffer = original;
    int position = start;
    EXPECT_THROW(VectorIO::Write(buffer, 1, position), std::out_of_range);
    EXPECT_THROW(VectorIO::Write(buffer, 1L, position), std::out_of_range);
    EXPECT_THROW(VectorIO::Write(buffer, static_cast<short>(1), position), std::out_of_range);
    EXPECT_THROW(VectorIO::Write(buffer, static_cast<unsigned short>(1), position),
                 std::out_of_range);
    EXPECT_THROW(VectorIO::Write(buffer, static_cast<unsigned char>(1), position),
                 std::out_of_range);
    EXPECT_THROW(VectorIO::Write(buffer, COleDateTime(1.0), position), std::out_of_range);
    EXPECT_THROW(VectorIO::Write(buffer, std::string("x"), position), std::out_of_range);
    EXPECT_THROW(VectorIO::Write(buffer, std::string(), position), std::out_of_range);
    EXPECT_THROW(VectorIO::Write(buffer, Bytes{1}, position), std::out_of_range);
    EXPECT_EQ(buffer, original);
    EXPECT_EQ(position, start);
  }

  Bytes buffer = original;
  int position = INT_MAX - 3;
  EXPECT_THROW(VectorIO::Write(buffer, 1, position), std::length_error);
  EXPECT_THROW(VectorIO::Write(buffer, std::string("abcd"), position), std::length_error);
  EXPECT_EQ(buffer, original);
  EXPECT_EQ(position, INT_MAX - 3);
}

TEST(VectorIOAliasing, ValueThatIsTheBufferActsAsACopy) {
  // When the value written is the buffer itself, the result is as if a copy had been taken first.
  // Writing {1,2,3,4} at 2 gives {1,2} followed by all four bytes, and at 6 bytes 4-5 are
  // zero-filled before them. A read into its own source takes the slice first, so reading 2 bytes
  // from position 1 of {1,2,3,4} gives {2,3}.
  Bytes buffer = {1, 2, 3, 4};
  int position = 2;
  VectorIO::Write(buffer, buffer, position);
  EXPECT_THAT(buffer, ElementsAreArray({1, 2, 1, 2, 3, 4}));
  EXPECT_EQ(position, 6);

  buffer = {1, 2, 3, 4};
  position = 6;
  VectorIO::Write(buffer, buffer, position);
  EXPECT_THAT(buffer, ElementsAreArray({1, 2, 3, 4, 0, 0, 1, 2, 3, 4}));

  buffer = {1, 2, 3, 4};
  position = 1;
  VectorIO::Read(buffer, buffer, position, 2);
  EXPECT_THAT(buffer, ElementsAreArray({2, 3}));
  EXPECT_EQ(position, 3);

  buffer = {1, 2, 3, 4};
  position = 1;
  VectorIO::ReadBlock(buffer, buffer, 3, position);
  EXPECT_THAT(buffer, ElementsAreArray({2, 3, 4, 4}));
  EXPECT_EQ(position, 4);

  // Raw blocks copy overlapping ranges the way memmove does. Writing raw[0..3] at 1 shifts them up
  // to give {1,1,2,3,4}, and reading 4 bytes from 1 shifts them back down. Both calls return the
  // number of bytes copied.
  unsigned char raw[] = {1, 2, 3, 4, 5};
  position = 1;
  EXPECT_EQ(VectorIO::WriteBlock(raw, raw, 4, position), 4);
  EXPECT_THAT(raw, ElementsAreArray({1, 1, 2, 3, 4}));
  position = 1;
  EXPECT_EQ(VectorIO::ReadBlock(raw, raw, 4, position), 4);
  EXPECT_THAT(raw, ElementsAreArray({1, 2, 3, 4, 4}));
}

TEST(VectorIORawBlock, CopiesLengthBytesOrNothing) {
  // A positive length copies that many bytes, advances the position and returns the count. A zero
  // or negative length copies nothing, returns 0 and leaves the position where it was.
  const unsigned char source[] = {10, 20, 30, 40};
  unsigned char destination[] = {0, 0, 0, 0};
  int position = 1;
  EXPECT_EQ(VectorIO::ReadBlock(destination, source, 3, position), 3);
  EXPECT_THAT(destination, ElementsAreArray({20, 30, 40, 0}));
  EXPECT_EQ(position, 4);

  unsigned char buffer[] = {0, 0, 0, 0, 0};
  position = 2;
  EXPECT_EQ(VectorIO::WriteBlock(buffer, source, 2, position), 2);
  EXPECT_THAT(buffer, ElementsAreArray({0, 0, 10, 20, 0}));
  EXPECT_EQ(position, 4);

  for (int length : {0, -1, INT_MIN}) {
    position = 1;
    EXPECT_EQ(VectorIO::ReadBlock(destination, source, length, position), 0);
    EXPECT_EQ(VectorIO::WriteBlock(buffer, source, length, position), 0);
    EXPECT_EQ(position, 1);
  }
  EXPECT_THAT(destination, ElementsAreArray({20, 30, 40, 0}));
  EXPECT_THAT(buffer, ElementsAreArray({0, 0, 10, 20, 0}));
}

TEST(VectorIOStringLength, CountsUpToTheFirstZeroOrTheEnd) {
  // Counts the bytes from position up to the first zero or the end. That gives 2 from 0, 1 from 3
  // where the data ends without a zero, and 0 on a zero byte, at the end, or at any position
  // outside the vector.
  const Bytes text = {0x61, 0x62, 0x00, 0x63};
  const struct {
    int position;
    int length;
  } cases[] = {{0, 2}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 0}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(VectorIO::StringLength(text, c.position), c.length) << c.position;
  }
  EXPECT_EQ(VectorIO::StringLength(Bytes{}, 0), 0);
}

}  // namespace
