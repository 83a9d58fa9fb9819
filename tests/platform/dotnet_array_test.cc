/*
 * Checks the handle semantics of System::Array and List. A default-constructed handle is null and
 * differs from an empty object, members called on null throw NullReferenceException, copies share
 * one object, == compares identity, and new elements start as zero or null. Out-of-range indices
 * and negative lengths throw their own exceptions, and a pin keeps its array alive on its own.
 */
#include "pelvane/platform/dotnet/array.h"

#include "gtest/gtest.h"
#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/list.h"
#include "pelvane/platform/dotnet/string.h"

namespace {

using System::Array;
using System::Byte;

TEST(ArrayTest, NullIsNotEmpty) {
  const Array<Byte> null;
  const Array<Byte> empty = Array<Byte>::New(0);
  EXPECT_TRUE(null == nullptr);
  EXPECT_FALSE(empty == nullptr);
  EXPECT_EQ(empty.Length(), 0);
  EXPECT_TRUE(empty.Pin().empty());
  EXPECT_THROW(null.Length(), System::NullReferenceException);
  EXPECT_THROW(null[0], System::NullReferenceException);
  EXPECT_THROW(null.Pin(), System::NullReferenceException);
}

TEST(ArrayTest, ANegativeLengthOverflows) {
  EXPECT_THROW(Array<Byte>::New(-1), System::OverflowException);
}

TEST(ArrayTest, NewElementsAreZeroOrNullAndCopiesShareThem) {
  const Array<Byte> bytes = Array<Byte>::New(3);
  EXPECT_EQ(bytes[0], 0);
  const Array<Byte> alias = bytes;
  // The handle is const, but the elements it points to can still be written, and the write shows
  // through the other copy.
  alias[2] = 7;
  EXPECT_EQ(bytes[2], 7);
  EXPECT_TRUE(alias == bytes);
  EXPECT_FALSE(Array<Byte>::New(3) == bytes);  // identity, not contents

  const Array<System::String> strings = Array<System::String>::New(2);
  EXPECT_TRUE(strings[1] == nullptr);
}

TEST(ArrayTest, IndexingOutsideTheArrayThrows) {
  const Array<Byte> bytes = Array<Byte>::New(2);
  EXPECT_THROW(bytes[-1], System::IndexOutOfRangeException);
  EXPECT_THROW(bytes[2], System::IndexOutOfRangeException);
  EXPECT_EQ(bytes.Pin().size(), 2u);
}

TEST(ArrayTest, APinKeepsEvenATemporaryArrayAlive) {
  // The array is a temporary, so the data stays valid only if the pin holds its own reference to
  // the array.
  const auto pinned = Array<Byte>::New(3).Pin();
  pinned.data()[2] = 9;
  ASSERT_EQ(pinned.size(), 3u);
  EXPECT_EQ(pinned.data()[2], 9);
}

TEST(ListTest, NullIsNotEmptyAndAddGrowsTheList) {
  using System::Collections::Generic::List;
  const List<System::String> null;
  EXPECT_THROW(null.Count(), System::NullReferenceException);
  EXPECT_THROW(null.Add(System::String(u"x")), System::NullReferenceException);

  const List<System::String> list = List<System::String>::New();
  EXPECT_EQ(list.Count(), 0);
  list.Add(System::String(u"a"));
  // A null element is accepted and counts toward Count.
  list.Add(nullptr);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(list[0] == System::String(u"a"));
  EXPECT_TRUE(list[1] == nullptr);
  EXPECT_THROW(list[2], System::ArgumentOutOfRangeException);
}

}  // namespace
