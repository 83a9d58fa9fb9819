// The working number of the decimal layer.
//
// `_DecNumber` is decNumber's `decNumber` with room for 45 digits: three
// digits per 16-bit unit, 15 units, least significant unit first. Every
// decimal value is unpacked into one before it is computed on, and its
// address goes straight to decNumber's functions.
//
// The constructors write all 15 units and leave those above the coefficient
// zero; results of decNumber's operations may leave anything there, and
// nothing in this layer reads units above `(digits + 2) / 3`.
//
// Failure behaviour: nothing here throws. Comparisons and `_ToLongLong`
// settle NaNs and infinities themselves and never signal; the interchange
// encoders signal through the caller's context (see context.h).
//
// Every translation unit must see `DECNUMDIGITS` as 45 before decNumber.h,
// or `decNumber` differs between units: the build sets it on the library
// target and passes it on to everything that links with it.
#pragma once

#if !defined(DECNUMDIGITS) || DECNUMDIGITS != 45
#error "DECNUMDIGITS must be defined as 45 for every unit that includes decNumber.h"
#endif

#include <decNumber.h>

#include "pelvane/decimal/context.h"

namespace std::decimal {
inline namespace pelvane {

class decimal32;
class decimal64;
class decimal128;
template <class _Fmt>
struct _FmtTraits;
template <class _Traits>
class _DecBase;

struct _DecNumber : decNumber {
  // +0: digits 1, exponent 0, no flags, all units zero.
  _DecNumber() : decNumber{1, 0, 0, {}} {}

  // The exact integer with exponent 0.
  explicit _DecNumber(int _Value);
  explicit _DecNumber(long long _Value);
  explicit _DecNumber(unsigned long long _Value);

  // Decoding of an interchange value; never fails and never signals
  // (defined inline with the interchange types, in interchange.h).
  inline explicit _DecNumber(_DecBase<_FmtTraits<decimal32>> _Value);
  inline explicit _DecNumber(_DecBase<_FmtTraits<decimal64>> _Value);
  inline explicit _DecNumber(_DecBase<_FmtTraits<decimal128>> _Value);

  // The 128-bit unsigned coefficient whose upper 64 bits are the two's
  // complement pattern of `_High` and whose lower 64 bits are `_Low`, with
  // the given exponent, negative when `_Sign` (see scaled_decimal.h). An
  // exponent that would put the adjusted exponent beyond decNumber's
  // +-999999999 is clamped to that bound.
  _DecNumber(long long _High, unsigned long long _Low, int _Exponent,
             bool _Sign);

  // The double's binary value summed bit by bit at 45 digits; never fails
  // and never signals (see binary_double.h).
  explicit _DecNumber(double _Value);

  _DecNumber(const _DecNumber&) = default;
  _DecNumber& operator=(const _DecNumber&) = default;
  ~_DecNumber() = default;

  bool _IsNan() const { return (bits & (DECNAN | DECSNAN)) != 0; }
  bool _IsQNan() const { return (bits & DECNAN) != 0; }
  bool _IsSNan() const { return (bits & DECSNAN) != 0; }
  bool _IsInfinite() const { return (bits & DECINF) != 0; }
  // Also true for -0, negative infinities and negative NaNs.
  bool _IsNegative() const { return (bits & DECNEG) != 0; }
  // Either sign.
  bool _IsZero() const {
    return lsu[0] == 0 && digits == 1 && (bits & DECSPECIAL) == 0;
  }
  bool _IsNegativeOrZero() const { return _IsNegative() || _IsZero(); }
  void _ClearSign() { bits = static_cast<uint8_t>(bits & ~DECNEG); }

  // Truncates toward zero. Values outside the range of long long saturate by
  // their sign bit (LLONG_MAX or LLONG_MIN); every NaN gives LLONG_MIN.
  long long _ToLongLong() const;

  // The value as a double: a fraction part truncated toward zero bit by
  // bit, an integer part added with one rounding to nearest; never fails
  // and never signals (see binary_double.h).
  double _ToDouble() const;

  // Encode into `_Dest` under `_Context` (which must be given): the
  // context's rounding applies when the number has too many digits or an
  // exponent out of the format's range, the conditions accumulate in its
  // status, and its traps decide whether SIGFPE is raised. Return `_Dest`.
  decimal32* _ToDecimal32(decimal32* _Dest, _ContextBase* _Context) const;
  decimal64* _ToDecimal64(decimal64* _Dest, _ContextBase* _Context) const;
  decimal128* _ToDecimal128(decimal128* _Dest, _ContextBase* _Context) const;
};

// Numeric comparisons: +0 equals -0, and 1 equals 1.0. Both are false when
// either side is a NaN, without signalling.
bool operator==(const _DecNumber& _Left, const _DecNumber& _Right);
bool operator<=(const _DecNumber& _Left, const _DecNumber& _Right);

}  // namespace pelvane
}  // namespace std::decimal
