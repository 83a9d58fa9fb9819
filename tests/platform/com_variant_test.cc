/*
 * Checks the SAFEARRAY functions for creation, per-dimension bounds, locking and destruction, and
 * checks that VARIANT clearing releases only the arrays the variant owns.
 */
#include "pelvane/platform/com_variant.h"

#include "gtest/gtest.h"

namespace {

TEST(SafeArrayTest, BoundsOfEachDimension) {
  // Each bound is {element count, lower bound}: five from 0 give an upper bound of 4, three from
  // -2 give -2 to 0, and zero from 7 give 6.
  const SAFEARRAYBOUND bounds[] = {{5, 0}, {3, -2}, {0, 7}};
  SAFEARRAY* psa = SafeArrayCreate(VT_UI1, 3, bounds);
  ASSERT_NE(psa, nullptr);
  EXPECT_EQ(psa->cbElements, 1u);
  LONG lower = 0;
  LONG upper = 0;
  ASSERT_EQ(SafeArrayGetUBound(psa, 1, &upper), S_OK);
  EXPECT_EQ(upper, 4);
  ASSERT_EQ(SafeArrayGetLBound(psa, 2, &lower), S_OK);
  ASSERT_EQ(SafeArrayGetUBound(psa, 2, &upper), S_OK);
  EXPECT_EQ(lower, -2);
  EXPECT_EQ(upper, 0);
  ASSERT_EQ(SafeArrayGetUBound(psa, 3, &upper), S_OK);
  EXPECT_EQ(upper, 6);  // empty: one below the lower bound
  // Dimensions are numbered from 1, so 0 and one past the three dimensions are rejected.
  EXPECT_EQ(SafeArrayGetUBound(psa, 0, &upper), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayGetUBound(psa, 4, &upper), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArrayTest, NullArraysAndUnsupportedTypesFail) {
  LONG upper = 0;
  EXPECT_EQ(SafeArrayGetUBound(nullptr, 1, &upper), E_INVALIDARG);
  EXPECT_EQ(SafeArrayGetLBound(nullptr, 1, &upper), E_INVALIDARG);
  EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
  EXPECT_EQ(SafeArrayCreateVector(VT_BSTR, 0, 1), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_UI1, 0, nullptr), nullptr);
}

TEST(SafeArrayTest, ALockedArrayIsNotDestroyed) {
  SAFEARRAY* psa = SafeArrayCreateVector(VT_I4, 0, 2);
  ASSERT_NE(psa, nullptr);
  EXPECT_EQ(psa->cbElements, 4u);
  // Setting the lock count directly makes the array look locked without calling a lock function.
  psa->cLocks = 1;
  EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
  psa->cLocks = 0;
  EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(VariantTest, TheWrapperReleasesTheArrayItHolds) {
  _variant_t v;
  EXPECT_EQ(v.vt, VT_EMPTY);
  v.vt = VT_ARRAY | VT_UI1;
  v.parray = SafeArrayCreateVector(VT_UI1, 0, 16);
  ASSERT_NE(v.parray, nullptr);
  // The sanitizer build reports a leak if the destructor does not release it.
}

TEST(VariantTest, ClearLeavesAnArrayHeldByReferenceToItsOwner) {
  SAFEARRAY* owned = SafeArrayCreateVector(VT_UI1, 0, 4);
  VARIANT v;
  VariantInit(&v);
  // With VT_BYREF the variant only points at the caller's pointer, so clearing it resets the type
  // and leaves the array alive for the owner to destroy.
  v.vt = VT_ARRAY | VT_UI1 | VT_BYREF;
  v.pparray = &owned;
  EXPECT_EQ(VariantClear(&v), S_OK);
  EXPECT_EQ(v.vt, VT_EMPTY);
  EXPECT_EQ(SafeArrayDestroy(owned), S_OK);
}

}  // namespace
