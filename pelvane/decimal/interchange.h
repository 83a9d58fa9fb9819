// The decimal interchange types `decimal32`, `decimal64` and `decimal128`.
//
// Each holds nothing but the 4, 8 or 16 bytes of an IEEE 754 decimal
// interchange encoding in densely packed decimal (DPD), least significant
// byte first: the sign is bit 7 of the last byte. Every bit pattern is a
// value. The types have no arithmetic, comparison or text form: a value is
// decoded into the working number `_DecNumber` (dec_number.h), computed on
// there and encoded back.
//
// Decoding never fails and never signals. Encoding with `_ToDecimal32`,
// `_ToDecimal64` and `_ToDecimal128` reports its conditions through the
// caller's context; the converting constructor of `decimal128` rounds half
// up to 34 digits and never signals.
//
// The types live in an inline namespace: g++ takes classes named exactly
// `std::decimal::decimal32`, `decimal64` and `decimal128` for its own
// built-in decimal wrappers. Callers still write `std::decimal::decimal128`;
// never include <decimal/decimal> beside this header.
#pragma once

#include <cstddef>
#include <cstring>

#include "pelvane/decimal/dec_number.h"

namespace std::decimal {
inline namespace pelvane {

// Tags naming a format; `_Size` is its width in bytes.
template <>
struct _FmtTraits<decimal32> {
  static constexpr std::size_t _Size = 4;
};
template <>
struct _FmtTraits<decimal64> {
  static constexpr std::size_t _Size = 8;
};
template <>
struct _FmtTraits<decimal128> {
  static constexpr std::size_t _Size = 16;
};

// The storage of one encoding. Default construction gives all-zero bytes,
// a valid +0 with the lowest exponent of the format.
template <class _Traits>
class _DecBase {
 public:
  static constexpr std::size_t _Size = _Traits::_Size;

  _DecBase() : _Bytes{} {}

  // Copies `_Size` raw bytes, least significant first, unchecked.
  void _BitwiseInitialize(const unsigned char* _Arr) {
    std::memcpy(_Bytes, _Arr, _Size);
  }

  unsigned char _Bytes[_Size];
};

class decimal32 : public _DecBase<_FmtTraits<decimal32>> {
 public:
  decimal32() = default;
  decimal32(const decimal32& _L) = default;
  decimal32& operator=(const decimal32& _L) = default;
  ~decimal32() = default;
};

class decimal64 : public _DecBase<_FmtTraits<decimal64>> {
 public:
  decimal64() = default;
  decimal64(const decimal64& _L) = default;
  decimal64& operator=(const decimal64& _L) = default;
  ~decimal64() = default;
};

class decimal128 : public _DecBase<_FmtTraits<decimal128>> {
 public:
  // +0 with exponent 0 (0x2208000000000000 0000000000000000).
  decimal128() {
    _Bytes[14] = 0x08;
    _Bytes[15] = 0x22;
  }
  decimal128(const decimal128& _L) = default;
  decimal128& operator=(const decimal128& _L) = default;
  ~decimal128() = default;

  // Encodes under a local `_Context128`: more than 34 digits round half up,
  // an exponent beyond the format overflows to an infinity of the number's
  // sign or underflows, and nothing is signalled.
  decimal128(const _DecNumber& _Number);
};

}  // namespace pelvane
}  // namespace std::decimal

namespace pelvane::decimal_internal {

// Decode an encoding (least significant byte first) into a working number
// that holds +0, as decNumber decodes it.
void DecodeDpd32(const unsigned char* _Encoding,
                 std::decimal::_DecNumber* _Number);
void DecodeDpd64(const unsigned char* _Encoding,
                 std::decimal::_DecNumber* _Number);
void DecodeDpd128(const unsigned char* _Encoding,
                  std::decimal::_DecNumber* _Number);

}  // namespace pelvane::decimal_internal

namespace std::decimal {
inline namespace pelvane {

// The decoding constructors are inline so that the value's bytes reach the
// decoder from memory as the caller holds them: spilled from registers in
// two halves, they would stall the decoder's single 16-byte load.
inline _DecNumber::_DecNumber(_DecBase<_FmtTraits<decimal32>> _Value)
    : _DecNumber() {
  ::pelvane::decimal_internal::DecodeDpd32(_Value._Bytes, this);
}

inline _DecNumber::_DecNumber(_DecBase<_FmtTraits<decimal64>> _Value)
    : _DecNumber() {
  ::pelvane::decimal_internal::DecodeDpd64(_Value._Bytes, this);
}

inline _DecNumber::_DecNumber(_DecBase<_FmtTraits<decimal128>> _Value)
    : _DecNumber() {
  ::pelvane::decimal_internal::DecodeDpd128(_Value._Bytes, this);
}

static_assert(sizeof(decimal32) == 4 && sizeof(decimal64) == 8 &&
              sizeof(decimal128) == 16);

}  // namespace pelvane
}  // namespace std::decimal
