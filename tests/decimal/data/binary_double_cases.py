#!/usr/bin/env python3
"""Writes binary_double_cases.inc: expected conversions between doubles and
decimal working numbers, computed with python's decimal module step by step
as the library's algorithms are described, but written independently:
powers of five are taken exactly, the power of two is the exact value
rounded once, and the fraction bits are collected as a normalized
significand and only then shifted onto the subnormal grid.

Run from this directory: python3 binary_double_cases.py > binary_double_cases.inc
The seed is fixed, so the output is the same on every run.
"""

import math
import random
import struct
from decimal import (Context, Decimal, ROUND_DOWN, ROUND_HALF_UP,
                     localcontext)

EMAX = 999999999
QUIET_NAN = 0xFFF8000000000000
INFINITY = 0x7FF0000000000000
SIGN = 1 << 63
FRACTION = (1 << 52) - 1


def context(rounding):
    return Context(prec=45, rounding=rounding, Emin=-EMAX, Emax=EMAX,
                   traps=[], clamp=0)


def bits_of(value):
    return struct.unpack('<Q', struct.pack('<d', value))[0]


def double_of(bits):
    return struct.unpack('<d', struct.pack('<Q', bits))[0]


def exact_power_of_two(e):
    if e >= 0:
        return Decimal(2 ** e)
    return Decimal((0, tuple(int(c) for c in str(5 ** -e)), e))


def double_to_decimal(bits):
    """The decimal text the double with these bits converts to."""
    sign, field, fraction = bits >> 63, (bits >> 52) & 0x7FF, bits & FRACTION
    if field == 0x7FF:
        if fraction:
            return 'NaN'
        return '-Infinity' if sign else 'Infinity'
    ctx = context(ROUND_HALF_UP)
    total = Decimal(0)
    if field != 0:
        total = ctx.add(total, Decimal(1))
    for n in range(1, 53):
        if (fraction >> (52 - n)) & 1:
            total = ctx.add(total, exact_power_of_two(-n))
    e = field - 1023 if field != 0 else -1022
    with localcontext() as exact:
        exact.prec = 1000
        exact.Emin, exact.Emax = -EMAX, EMAX
        scale = ctx.plus(exact_power_of_two(e))
    total = ctx.multiply(total, scale).normalize(ctx)
    if sign and (field or fraction):
        total = total.copy_negate()
    return str(total)


def decimal_to_double(d):
    """The bits of the double the decimal converts to."""
    if d.is_nan():
        return QUIET_NAN
    if d.is_infinite():
        return INFINITY | (SIGN if d.is_signed() else 0)
    ctx = context(ROUND_DOWN)
    rest = d
    integer = rest.to_integral_value(context=ctx)
    ctx.rounding = ROUND_HALF_UP
    has_integer = not integer.is_zero()
    if has_integer:
        sign, digits, exponent = integer.as_tuple()
        magnitude = int(''.join(map(str, digits)))
        units = []
        while magnitude:
            units.append(magnitude % 1000)
            magnitude //= 1000
        coefficient = 0.0
        for unit in reversed(units):
            coefficient = coefficient * 1000.0 + float(unit)
        if sign:
            coefficient *= -1.0
        rest = ctx.subtract(rest, integer)
    negative = rest.is_signed()
    rest = rest.copy_abs()

    power = Decimal(1)
    leading = -1
    started = False
    fraction_bits = []
    while not rest.is_zero() and len(fraction_bits) < 52:
        power = ctx.multiply(power, Decimal(5))
        s, digits, exponent = power.as_tuple()
        power = Decimal((s, digits, exponent - 1))
        if power <= rest:
            rest = ctx.subtract(rest, power)
            if started:
                fraction_bits.append(1)
            started = True
        elif started:
            fraction_bits.append(0)
        else:
            leading -= 1
            if leading < -1075:
                break
    stored = SIGN if negative else 0
    if started:
        fraction_bits += [0] * (52 - len(fraction_bits))
        significand = (1 << 52) | int(''.join(map(str, fraction_bits)), 2)
        if leading >= -1022:
            stored |= ((leading + 1023) << 52) | (significand & FRACTION)
        else:
            # Subnormal: the grid of 2^-1074, truncated toward zero.
            stored |= significand >> (-1022 - leading)
    result = double_of(stored)
    if has_integer:
        try:
            scale = math.pow(10.0, integer.as_tuple()[2])
        except OverflowError:
            scale = math.inf
        result = result + scale * coefficient
    else:
        result = result + 0.0
    return bits_of(result)


def check_examples():
    """The worked examples the conversions are specified by."""
    def d2s(value):
        return double_to_decimal(bits_of(value))
    assert d2s(0.5) == '0.5'
    assert d2s(-2.5) == '-2.5'
    assert d2s(2.0 ** 60) == '1152921504606846976'
    assert d2s(123.456) == '123.456000000000003069544618483632802963256836'
    assert d2s(0.1) == '0.100000000000000005551115123125782702118158341'
    assert d2s(-0.0) == '0'
    assert decimal_to_double(Decimal('0.1')) == 0x3FB9999999999999
    assert decimal_to_double(Decimal('0.3')) == 0x3FD3333333333333
    assert decimal_to_double(Decimal('123.456')) == 0x405EDD2F1A9FBE77
    assert decimal_to_double(Decimal('9007199254740993')) == bits_of(
        9007199254740992.0)
    assert decimal_to_double(Decimal('2.2250738585072013E-308')) == \
        0x000FFFFFFFFFFFFF
    assert decimal_to_double(Decimal('-2.2250738585072013E-308')) == \
        0x800FFFFFFFFFFFFF
    assert decimal_to_double(Decimal('1E-310')) == 0x000012688B70E62B
    assert decimal_to_double(Decimal('1E-3000')) == 0
    assert decimal_to_double(Decimal(
        '4.94065645841246544176568792868221372365059803E-324')) == 0


def random_doubles(rng):
    values = []
    for _ in range(800):
        values.append(rng.getrandbits(64))
    for _ in range(500):  # subnormals, dense and sparse
        fraction = rng.getrandbits(52)
        if rng.random() < 0.3:
            fraction = 1 << rng.randrange(52)
        values.append((rng.getrandbits(1) << 63) | max(fraction, 1))
    for _ in range(400):  # integers of every width
        n = rng.getrandbits(rng.randrange(1, 65))
        values.append(bits_of(float(n) * rng.choice((1, -1))))
    for _ in range(300):  # powers of two, subnormal ones included
        values.append(bits_of(math.ldexp(rng.choice((1.0, -1.0)),
                                         rng.randrange(-1074, 1024))))
    for _ in range(500):  # doubles read from short decimal texts
        digits = str(rng.getrandbits(rng.randrange(1, 57)))
        text = '%s%se%d' % (rng.choice('-+'), digits, rng.randrange(-40, 30))
        values.append(bits_of(float(text)))
    for _ in range(300):  # the ends of the exponent range
        field = rng.choice((1, 2, 3, 2044, 2045, 2046))
        values.append((rng.getrandbits(1) << 63) | (field << 52) |
                      rng.getrandbits(52))
    for _ in range(200):  # near 1, all fraction bits in play
        field = 1023 + rng.randrange(-60, 61)
        values.append((rng.getrandbits(1) << 63) | (field << 52) |
                      rng.getrandbits(52))
    return values


def random_decimal(rng, max_digits, low, high):
    """A decimal of 1 to max_digits digits whose exponent lies in
    [low, high]."""
    count = rng.randrange(1, max_digits + 1)
    coefficient = rng.randrange(10 ** (count - 1), 10 ** count)
    digits = tuple(int(c) for c in str(coefficient))
    return Decimal((rng.getrandbits(1), digits, rng.randint(low, high)))


def random_decimals(rng):
    values = []
    # The three interchange formats' coefficients and exponents.
    values += [random_decimal(rng, 7, -101, 90) for _ in range(400)]
    values += [random_decimal(rng, 16, -398, 369) for _ in range(500)]
    values += [random_decimal(rng, 34, -6176, 6111) for _ in range(400)]
    # The range of doubles, where the bits are decided.
    for _ in range(600):
        d = random_decimal(rng, 34, 0, 0)
        adjusted = rng.randint(-330, 310)
        values.append(d.scaleb(adjusted - d.adjusted(), Context(prec=45)))
    # Around and below the smallest normal double.
    for _ in range(300):
        d = random_decimal(rng, 45, 0, 0)
        adjusted = rng.randint(-327, -306)
        values.append(d.scaleb(adjusted - d.adjusted(), Context(prec=45)))
    # An integer part and a fraction part together.
    for _ in range(400):
        d = random_decimal(rng, 34, 0, 0)
        adjusted = rng.randint(0, 22)
        if d.adjusted() > adjusted:
            values.append(d.scaleb(adjusted - d.adjusted(), Context(prec=45)))
        else:
            values.append(d)
    # Full 45-digit working numbers.
    for _ in range(200):
        d = random_decimal(rng, 45, 0, 0)
        adjusted = rng.randint(-25, 25)
        values.append(d.scaleb(adjusted - d.adjusted(), Context(prec=45)))
    # Zeros of any exponent, integers, and integers near the top.
    for _ in range(50):
        values.append(Decimal((rng.getrandbits(1), (0,),
                               rng.randint(-6176, 6111))))
    for _ in range(100):
        values.append(Decimal(rng.getrandbits(rng.randrange(1, 80)) *
                              rng.choice((1, -1))))
    for _ in range(50):
        values.append(random_decimal(rng, 16, 290, 300))
    return values


def main():
    check_examples()
    rng = random.Random(20261216)
    print('// Generated by binary_double_cases.py; do not edit.')
    print('// Doubles by their bits, and the decimal text each converts to.')
    print('inline constexpr DoubleToDecimalCase kDoubleToDecimalCases[] = {')
    for bits in random_doubles(rng):
        print('    {0x%016XULL, "%s"},' % (bits, double_to_decimal(bits)))
    print('};')
    print()
    print('// Decimal texts, and the bits of the double each converts to.')
    print('inline constexpr DecimalToDoubleCase kDecimalToDoubleCases[] = {')
    for d in random_decimals(rng):
        print('    {"%s", 0x%016XULL},' % (d, decimal_to_double(d)))
    print('};')


if __name__ == '__main__':
    main()
