#!/usr/bin/env python3
"""Expected outcomes of _ToDECIMAL for values with a positive exponent.

The exponent is multiplied out into the coefficient with Python's integers;
the result then falls in one of three classes: below 2^96 it converts, from
2^96 to 2^128 - 1 the low 64 bits are written before "bitset overflow", and
from 2^128 up "invalid bitset position" is thrown with nothing written.
Prints the rows of kPositiveExponentCases in scaled_decimal_test.cc.
"""
from decimal import Decimal

VALUES = [
    "12E+2",
    "7E+28",
    "-7922816251426433759354395033E+1",
    "8E+28",
    "1E+29",
    "-1E+29",
    "7922816251426433759354395034E+1",
    "123456789012345678901234567890123E+5",
    "-9999999999999999999999999999999999E+4",
    "3E+38",
    "1E+38",
    "34028236692093846346337460743176821145E+1",
    "34028236692093846346337460743176821146E+1",
    "3402823669209384634633746074317682115E+2",
    "9999999999999999999999999999999999E+5",
    "4E+38",
    "1E+39",
    "-1E+44",
    "1E+999999999",
    "-1E+999999999",
    "0E+999999999",
]

for text in VALUES:
    sign, digits, exponent = Decimal(text).as_tuple()
    coefficient = int("".join(map(str, digits)))
    # Past 10^45 the exact product is pointless to build: it is above 2^128.
    coefficient *= 10 ** min(exponent, 46)
    if coefficient < 2 ** 96:
        print(f'    {{"{text}", Outcome::kParts, 0x{coefficient >> 64:x}ul, '
              f'0x{coefficient & (2 ** 64 - 1):x}ull, 0x{0x80 if sign else 0:x}}},')
    elif coefficient < 2 ** 128:
        print(f'    {{"{text}", Outcome::kOverflow, 0, '
              f'0x{coefficient & (2 ** 64 - 1):x}ull, 0}},')
    else:
        print(f'    {{"{text}", Outcome::kOutOfRange, 0, 0, 0}},')
