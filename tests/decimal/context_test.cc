/*
 * Checks the two decNumber contexts. _ContextDefault must equal decNumber's base defaults, and
 * _Context128 must equal its decimal128 defaults with rounding changed to half-up. A context must
 * be deletable through _ContextBase. Trap bits decide whether a condition raises SIGFPE, and the
 * status word only gains bits across operations.
 */
#include "pelvane/decimal/context.h"

#include <decNumber.h>

#include <memory>

#include "gtest/gtest.h"
#include "tests/decimal/decimal_test_support.h"

namespace {

using std::decimal::_Context128;
using std::decimal::_ContextBase;
using std::decimal::_ContextDefault;
using std::decimal::_DecNumber;

TEST(ContextTest, DefaultContextIsDecNumbersBaseContext) {
  const _ContextDefault context;
  EXPECT_EQ(context.digits, 9);
  EXPECT_EQ(context.emax, 999999999);
  EXPECT_EQ(context.emin, -999999999);
  EXPECT_EQ(context.round, DEC_ROUND_HALF_UP);
  // The trap mask is compared against decContextDefault again in MatchDecNumbersOwnDefaults.
  EXPECT_EQ(context.traps, 0x22DFu);
  EXPECT_EQ(context.status, 0u);
  EXPECT_EQ(context.clamp, 0);
  EXPECT_TRUE(context._Flag);
}

TEST(ContextTest, Context128IsDecimal128ContextRoundingHalfUp) {
  const _Context128 context;
  EXPECT_EQ(context.digits, 34);
  EXPECT_EQ(context.emax, 6144);
  EXPECT_EQ(context.emin, -6143);
  EXPECT_EQ(context.round, 2);  // half-up, not decimal128's half-even (3)
  EXPECT_EQ(context.traps, 0u);
  EXPECT_EQ(context.status, 0u);
  EXPECT_EQ(context.clamp, 1);
  EXPECT_TRUE(context._Flag);
}

// Compares the seven decContext fields one by one, leaving out _Flag.
void ExpectSameContext(const decContext& actual, const decContext& expected) {
  EXPECT_EQ(actual.digits, expected.digits);
  EXPECT_EQ(actual.emax, expected.emax);
  EXPECT_EQ(actual.emin, expected.emin);
  EXPECT_EQ(actual.round, expected.round);
  EXPECT_EQ(actual.traps, expected.traps);
  EXPECT_EQ(actual.status, expected.status);
  EXPECT_EQ(actual.clamp, expected.clamp);
}

TEST(ContextTest, MatchDecNumbersOwnDefaults) {
  decContext base;
  decContextDefault(&base, DEC_INIT_BASE);
  ExpectSameContext(_ContextDefault(), base);

  decContext wide;
  decContextDefault(&wide, DEC_INIT_DECIMAL128);
  // The library's decimal128 default uses a different rounding mode, so the expected context is
  // changed to half-up before comparing.
  wide.round = DEC_ROUND_HALF_UP;
  ExpectSameContext(_Context128(), wide);
}

TEST(ContextTest, DestroysThroughTheBase) {
  // The _Context128 is owned and released through a pointer to its base.
  std::unique_ptr<_ContextBase> context = std::make_unique<_Context128>();
  EXPECT_EQ(context->digits, 34);
}

// The traps decide the signal: a division by zero under the default context
// raises SIGFPE once and goes on to an infinity when the handler returns;
// under the 128-bit context it only sets the status.
TEST(ContextTest, TrappedConditionsRaiseSigfpe) {
  const _DecNumber one(1);
  const _DecNumber zero(0);
  {
    pelvane_test::SigfpeCounter sigfpe;
    _ContextDefault context;
    _DecNumber result;
    // 1 / 0 is a trapped condition under the default context, so exactly one signal is expected,
    // and the result is still an infinity.
    decNumberDivide(&result, &one, &zero, &context);
    EXPECT_EQ(sigfpe.count(), 1);
    EXPECT_EQ(context.status, static_cast<uint32_t>(DEC_Division_by_zero));
    EXPECT_TRUE(result._IsInfinite());
  }
  {
    pelvane_test::SigfpeCounter sigfpe;
    _Context128 context;
    _DecNumber result;
    // The same division sets the same status bit under the 128-bit context, whose traps are 0,
    // without any signal.
    decNumberDivide(&result, &one, &zero, &context);
    EXPECT_EQ(sigfpe.count(), 0);
    EXPECT_EQ(context.status, static_cast<uint32_t>(DEC_Division_by_zero));
  }
}

// Operations that raise no condition leave the status as it was: it only
// ever gains bits.
TEST(ContextTest, StatusAccumulates) {
  _Context128 context;
  // 36 significant digits exceed the 34-digit precision, so decNumberPlus must round and set
  // Inexact and Rounded.
  const _DecNumber third = pelvane_test::Number("0.333333333333333333333333333333333333");
  _DecNumber result;
  decNumberPlus(&result, &third, &context);
  EXPECT_EQ(context.status, static_cast<uint32_t>(DEC_Inexact | DEC_Rounded));
  const _DecNumber two(2);
  // 2 + 2 is exact and raises nothing, so the earlier bits stay and no new ones appear.
  decNumberAdd(&result, &two, &two, &context);
  EXPECT_EQ(context.status, static_cast<uint32_t>(DEC_Inexact | DEC_Rounded));
}

}  // namespace
