/*
 * Moves values between the three packed decimal formats and the working _DecNumber by handing
 * their bytes to the DPD codec. The constructors decode into a number that starts as +0. The
 * _ToDecimal methods encode under the caller's context and return the destination they were given.
 * Building a decimal128 from a _DecNumber encodes under a fresh _Context128.
 */
#include "decimal/interchange.h"

#include "decimal/dpd_codec.h"

namespace std::decimal {
inline namespace pelvane {

namespace codec = ::pelvane::decimal_internal;

// The decoders write only the units the coefficient needs; starting from
// +0 leaves the rest zero.
_DecNumber::_DecNumber(_DecBase<_FmtTraits<decimal32>> _Value) : _DecNumber() {
  codec::DpdToNumber32(_Value._Bytes, this);
}

_DecNumber::_DecNumber(_DecBase<_FmtTraits<decimal64>> _Value) : _DecNumber() {
  codec::DpdToNumber64(_Value._Bytes, this);
}

_DecNumber::_DecNumber(_DecBase<_FmtTraits<decimal128>> _Value)
    : _DecNumber() {
  codec::DpdToNumber128(_Value._Bytes, this);
}

decimal32* _DecNumber::_ToDecimal32(decimal32* _Dest,
                                    _ContextBase* _Context) const {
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
  // A local context per conversion: rounding is half up with decimal128 limits whatever context
  // the caller holds, and any status it gathers is dropped on return.
  _Context128 context;
  _Number._ToDecimal128(this, &context);
}

}  // namespace pelvane
}  // namespace std::decimal
