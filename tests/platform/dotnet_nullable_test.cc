/*
 * Checks Nullable<T>: a default one holds no value and throws on Value, while GetValueOrDefault
 * returns T's default or a given fallback.
 */
#include "pelvane/platform/dotnet/nullable.h"

#include "gtest/gtest.h"
#include "pelvane/platform/dotnet/exception.h"

namespace {

using System::Nullable;

TEST(NullableTest, EmptyByDefaultAndReadingItsValueThrows) {
  const Nullable<int> none;
  EXPECT_FALSE(none.HasValue());
  EXPECT_THROW(none.Value(), System::InvalidOperationException);
  EXPECT_EQ(none.GetValueOrDefault(), 0);
  EXPECT_EQ(none.GetValueOrDefault(7), 7);
}

TEST(NullableTest, HoldsAValueGivenToIt) {
  const Nullable<bool> yes = true;
  const Nullable<bool> no = false;  // a value of false is still a value
  EXPECT_TRUE(yes.HasValue());
  EXPECT_TRUE(yes.Value());
  EXPECT_TRUE(no.HasValue());
  EXPECT_FALSE(no.Value());
  // The fallback applies only when the Nullable is empty, so a stored false wins over true.
  EXPECT_FALSE(no.GetValueOrDefault(true));
}

}  // namespace
