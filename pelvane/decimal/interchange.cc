/*
 * Connects the interchange types to decNumber's densely packed decimal codecs. The decoders hand
 * an encoding's bytes straight to the matching DPD-to-number function. The encoders pass the
 * destination's bytes, the working number and the caller's context to the DPD-from-number
 * function, then return the destination. The decimal128 converting constructor encodes under a
 * context of its own.
 */
#include "pelvane/decimal/interchange.h"

#include "pelvane/decimal/dpd_codec.h"

namespace pelvane::decimal_internal {

// The decoders write only the units the coefficient needs; the +0 the
// number starts from leaves the rest zero.
void DecodeDpd32(const unsigned char* encoding,
                 std::decimal::_DecNumber* number) {
  DpdToNumber32(encoding, number);
}

void DecodeDpd64(const unsigned char* encoding,
                 std::decimal::_DecNumber* number) {
  DpdToNumber64(encoding, number);
}

void DecodeDpd128(const unsigned char* encoding,
                  std::decimal::_DecNumber* number) {
  DpdToNumber128(encoding, number);
}

}  // namespace pelvane::decimal_internal

namespace std::decimal {
inline namespace pelvane {

namespace codec = ::pelvane::decimal_internal;

decimal32* _DecNumber::_ToDecimal32(decimal32* _Dest,
                                    _ContextBase* _Context) const {
  // The codec's returned pointer is dropped; rounding, status and traps all come from `_Context`.
  codec::DpdFromNumber32(_Dest->_Bytes, this, _Context);
  return _Dest;
}

decimal64* _DecNumber::_ToDecimal64(decimal64* _Dest,
                                    _ContextBase* _Context) const {
  codec::DpdFromNumber64(_Dest->_Bytes, this, _Context);
  return _Dest;
}

decimal128* _DecNumber::_ToDecimal128(decimal128* _Dest,
                                      _ContextBase* _Context) const {
  codec::DpdFromNumber128(_Dest->_Bytes, this, _Context);
  return _Dest;
}

decimal128::decimal128(const _DecNumber& _Number) {
  // A fresh context for each conversion keeps the conditions it records out of every caller's
  // status.
  _Context128 context;
  _Number._ToDecimal128(this, &context);
}

}  // namespace pelvane
}  // namespace std::decimal
