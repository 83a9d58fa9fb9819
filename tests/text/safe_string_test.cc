/*
 * Checks that SafeStringFnFallita is true for HRESULT values with the top bit set, except
 * 0x8007007A, and false for zero and positive values.
 */
#include "pelvane/text/safe_string.h"

#include "gtest/gtest.h"

namespace {

TEST(SafeStringFnFallitaTest, FailureCodesButTruncation) {
  EXPECT_FALSE(SafeStringFnFallita(0));
  EXPECT_FALSE(SafeStringFnFallita(1));
  EXPECT_FALSE(SafeStringFnFallita(0x7FFFFFFF));
  EXPECT_FALSE(SafeStringFnFallita(static_cast<HRESULT>(0x8007007Au)));
  EXPECT_TRUE(SafeStringFnFallita(static_cast<HRESULT>(0x80004005u)));
  EXPECT_TRUE(SafeStringFnFallita(static_cast<HRESULT>(0x80070057u)));
  EXPECT_TRUE(SafeStringFnFallita(static_cast<HRESULT>(0x8007007Bu)));
  EXPECT_TRUE(SafeStringFnFallita(static_cast<HRESULT>(0x80000000u)));
}

}  // namespace
