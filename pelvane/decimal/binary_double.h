// Conversion between binary doubles and decimal working numbers.
//
// `_BinaryDouble` holds the 8 bytes of an IEEE 754 binary64 value, least
// significant first whatever the host's byte order: byte 7 carries the sign
// and the top 7 exponent bits, byte 6 the low 4 exponent bits and the top 4
// fraction bits. `_BitCursor` walks those fraction bits one at a time.
//
// Both directions compute bit by bit on 45-digit working numbers, so the
// result is fixed to the last digit and the last bit, but it is not the
// nearest value: from double to decimal the partial sums round half up at 45
// digits; from decimal to double the fraction part is truncated toward zero
// (0.1 gives the double just below 0.1) and only an integer part is rounded
// to nearest. A decimal below the smallest normal double lands on the
// subnormal grid (multiples of 2^-1074), truncated toward zero with its
// sign; one that reaches no grid point gives +0.0. The halving constant
// drifts slightly above the exact powers of two, so a decimal at a grid
// point can still fall just below it. NaNs lose sign and payload in both
// directions.
//
// Failure behaviour: neither direction throws, and neither raises SIGFPE
// for any double or any decimal of the interchange formats. A decimal too
// large for a double gives an infinity.
#pragma once

#include <cstdint>

#include "pelvane/decimal/dec_number.h"

namespace std::decimal {
inline namespace pelvane {

// One bit of the 8 bytes of a double, named by a byte index and a one-bit
// mask. It starts on the most significant fraction bit (byte 6, mask 0x08)
// and is done once it has moved off the bytes: moving right past bit 0 of
// byte 0, or left past bit 7 of byte 7. A done cursor neither reads nor
// writes.
struct _BitCursor {
  explicit _BitCursor(unsigned char* _Arr)
      : _Index(6), _Mask(0x08), _Bytes(_Arr) {}

  // Back to the most significant fraction bit, on the same bytes.
  void _Reset() {
    _Index = 6;
    _Mask = 0x08;
  }

  // To the next less significant bit.
  void _Right() {
    if (_Mask == 0x01) {
      _DecIndex();
      _Mask = 0x80;
    } else {
      _Mask = static_cast<uint8_t>(_Mask >> 1);
    }
  }

  // To the next more significant bit.
  void _Left() {
    if (_Mask == 0x80) {
      _IncIndex();
      _Mask = 0x01;
    } else {
      _Mask = static_cast<uint8_t>(_Mask << 1);
    }
  }

  void _Set() {
    if (!_Done()) {
      _Bytes[_Index] = static_cast<unsigned char>(_Bytes[_Index] | _Mask);
    }
  }
  bool _Test() const { return !_Done() && (_Bytes[_Index] & _Mask) != 0; }
  bool _Done() const { return static_cast<uint32_t>(_Index) > 7; }
  void _DecIndex() { --_Index; }
  void _IncIndex() { ++_Index; }

  int32_t _Index;
  uint8_t _Mask;
  unsigned char* _Bytes;
};

class _BinaryDouble {
 public:
  explicit _BinaryDouble(double _Value);
  // The conversion of `_Number` (see `_Assign`).
  explicit _BinaryDouble(const _DecNumber& _Number) : _Bytes{} {
    _Assign(_Number);
  }

  // Double to decimal: the implicit 1 and the fraction bits summed as
  // powers of one half, each sum rounded half up to 45 digits, times the
  // power of two of the exponent (also rounded to 45 digits), trailing
  // zeros removed. +0.0 and -0.0 give +0; a NaN gives a positive quiet NaN;
  // an infinity keeps its sign.
  _DecNumber _ToDecNumber() const;

  // Decimal to double, stored here: the integer part in binary floating
  // point, the fraction part bit by bit by halving and comparison,
  // truncated toward zero, then the two added with one rounding to
  // nearest. Every NaN gives the quiet NaN with bits 0xFFF8000000000000.
  void _Assign(const _DecNumber& _Number);

  explicit operator double() const;

  // Biased exponent 0 and not a zero.
  bool _Denormal() const;
  // Below 0.0: false for -0.0 and for NaNs.
  bool _Negative() const;
  bool _Nan() const;
  bool _Infinite() const;

  // The 11-bit exponent field.
  uint16_t _BiasedExponent() const;
  // The exponent field minus the bias 1023.
  int16_t _Exponent() const;
  // Writes (`_Exp` + 1023) modulo 2^11 into the exponent field; sign and
  // fraction are kept.
  void _SetExponent(int _Exp);
  void _SetSign(bool _Sign);

  unsigned char _Bytes[8];

 private:
  uint64_t _Bits() const;
  void _SetBits(uint64_t _Value);
};

}  // namespace pelvane
}  // namespace std::decimal
