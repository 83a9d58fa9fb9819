// The decimal layer on arbitrary encodings and numbers:
//  - decoding decimal32/64/128 and encoding back under both contexts, against
//    decNumber's own codec, with the status and the SIGFPE the context's
//    traps call for;
//  - _ToLongLong, the comparisons, make_decimal128, the 128-bit coefficient
//    constructor and _ToDECIMAL against 128-bit integer references, with
//    which outputs _ToDECIMAL writes before it throws;
//  - the 128-bit bit-set arithmetic against unsigned __int128;
//  - the binary double conversions: any double to a working number and
//    every number to a double, neither throwing nor (for doubles, integers
//    and the interchange formats' values) raising SIGFPE, with NaNs,
//    infinities, zeros and signs as documented.
// A counting SIGFPE handler holds every call to the signals documented for
// it (only encoding under a trapping context and _ToDECIMAL of a signalling
// NaN raise one). Every call runs under each SIMD target.
#include <algorithm>
#include <bitset>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/decimal/sigfpe_counter.h"
#include "fuzz/support/decnumber_reference.h"
#include "fuzz/support/fuzz_check.h"
#include "pelvane/decimal/binary_double.h"
#include "pelvane/decimal/bitset128.h"
#include "pelvane/decimal/dec_number.h"
#include "pelvane/decimal/interchange.h"
#include "pelvane/decimal/scaled_decimal.h"

namespace {

namespace dec = std::decimal;
using dec::_DecNumber;
using u128 = unsigned __int128;

// Points at the counting handler only while LLVMFuzzerTestOneInput runs; ExpectSignals and
// CheckToDouble dereference it, so no check may run outside that call.
pelvane_fuzz::SigfpeCounter* signals = nullptr;

// The buffer leaves room past DECNUMDIGITS digits for the sign, point and exponent that
// decNumberToString may add.
std::string Text(const decNumber& n) {
  char buffer[DECNUMDIGITS + 32];
  decNumberToString(&n, buffer);
  return buffer;
}

// Called right after the calls it covers, so the count compared is that of those calls alone,
// provided Take clears the counter as it reads it.
void ExpectSignals(int expected, const std::string& what) {
  const int got = signals->Take();
  FUZZ_CHECK(got == expected, what + ": " + std::to_string(got) + " SIGFPE, expected " +
                                  std::to_string(expected));
}

// Compares only the units that hold digits, (digits + DECDPUN - 1) / DECDPUN of them; with DECDPUN
// 3, seven digits compare three units. Units past the digits are ignored, so stale contents there
// cannot cause a mismatch.
bool SameNumber(const decNumber& a, const decNumber& b) {
  if (a.digits != b.digits || a.exponent != b.exponent || a.bits != b.bits) return false;
  for (int u = 0; u < (a.digits + DECDPUN - 1) / DECDPUN; ++u) {
    if (a.lsu[u] != b.lsu[u]) return false;
  }
  return true;
}

// Traps are cleared so the decNumber reference calls report only through status and never raise
// the SIGFPE being counted.
decContext Plain(int digits) {
  decContext context;
  decContextDefault(&context, DEC_INIT_BASE);
  context.digits = digits;
  context.traps = 0;
  return context;
}

// decimal128's own range with half-up rounding, trapping nothing.
decContext Plain128() {
  // emax 6144, emin -6143 and clamp 1 match decimal128, so the reference encoder folds exponents
  // the way the 34-digit format does.
  decContext context = Plain(34);
  context.emax = 6144;
  context.emin = -6143;
  context.clamp = 1;
  context.round = DEC_ROUND_HALF_UP;
  return context;
}

// The coefficient's digits as an integer; false beyond 128 bits.
bool Coefficient(const decNumber& n, u128& value) {
  std::uint8_t bcd[DECNUMDIGITS];
  pelvane_fuzz::DigitsOf(n, bcd);
  value = 0;
  const u128 max = ~u128{0};
  for (int i = 0; i < n.digits; ++i) {
    if (value > (max - bcd[i]) / 10) return false;
    value = value * 10 + bcd[i];
  }
  return true;
}

// The do-while emits at least one digit, so zero gives "0".
std::string Digits(u128 value) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return text;
}

// ---- Decoding and encoding ---------------------------------------------------

template <class Ours, class Ref>
void CheckDecode(const std::uint8_t* bytes, decNumber* (*to_number)(const Ref*, decNumber*),
                 _DecNumber& decoded) {
  // The same raw bytes feed both codecs, and the decoded number is handed back through `decoded`
  // for the later checks. Decoding must never raise SIGFPE.
  Ours value;
  value._BitwiseInitialize(bytes);
  decoded = _DecNumber(value);
  Ref ref;
  // Only the first 4, 8 or 16 bytes of the 16-byte buffer are read, matching the width of Ref.
  std::memcpy(ref.bytes, bytes, sizeof(ref.bytes));
  _DecNumber expected;
  to_number(&ref, &expected);
  FUZZ_CHECK(SameNumber(decoded, expected),
             pelvane_fuzz::Hex(bytes, sizeof(ref.bytes)) + ": " + Text(decoded) + " != " +
                 Text(expected));
  ExpectSignals(0, "decode");
}

template <class Ours, class Ref, class Encode>
void CheckEncode(const _DecNumber& n, dec::_ContextBase& context, Encode&& encode,
                 Ref* (*from_number)(Ref*, const decNumber*, decContext*)) {
  // The reference context copies precision, range, rounding and clamp but traps nothing, so it
  // yields the expected bytes and status without signalling. Whether a signal is expected is
  // derived afterwards from our context's traps.
  decContext plain = Plain(context.digits);
  plain.emax = context.emax;
  plain.emin = context.emin;
  plain.round = context.round;
  plain.clamp = context.clamp;
  Ref expected;
  from_number(&expected, &n, &plain);

  Ours got;
  // Cleared first so the status compared below holds only this encode's flags.
  context.status = 0;
  FUZZ_CHECK(encode(got, context) == &got, "encode returns its destination");
  FUZZ_CHECK(std::memcmp(got._Bytes, expected.bytes, sizeof(expected.bytes)) == 0,
             Text(n) + " -> " + pelvane_fuzz::Hex(got._Bytes, sizeof(expected.bytes)) +
                 ", decNumber " + pelvane_fuzz::Hex(expected.bytes, sizeof(expected.bytes)));
  FUZZ_CHECK(context.status == plain.status, Text(n) + " status");
  // Exactly one SIGFPE is expected when any raised flag is trapped, otherwise none; e.g. an
  // overflow under the trapping context counts one, under the quiet one zero.
  ExpectSignals((plain.status & context.traps) != 0 ? 1 : 0, "encode " + Text(n));
}

void CheckEncodings(const _DecNumber& n) {
  // Each number is encoded six times: three widths under a trapping and a quiet context.
  dec::_ContextDefault trapping;
  dec::_Context128 quiet;
  for (dec::_ContextBase* context : {static_cast<dec::_ContextBase*>(&trapping),
                                     static_cast<dec::_ContextBase*>(&quiet)}) {
    CheckEncode<dec::decimal32>(
        n, *context, [&](dec::decimal32& d, dec::_ContextBase& c) { return n._ToDecimal32(&d, &c); },
        __dpd32FromNumber);
    CheckEncode<dec::decimal64>(
        n, *context, [&](dec::decimal64& d, dec::_ContextBase& c) { return n._ToDecimal64(&d, &c); },
        __dpd64FromNumber);
    CheckEncode<dec::decimal128>(
        n, *context,
        [&](dec::decimal128& d, dec::_ContextBase& c) { return n._ToDecimal128(&d, &c); },
        __dpd128FromNumber);
  }
  // The converting constructor: half up to 34 digits, never a signal.
  const dec::decimal128 converted(n);
  // The constructor takes no context, so it is held to decimal128's own range with half-up
  // rounding.
  decContext plain = Plain128();
  RefDecimal128 expected;
  __dpd128FromNumber(&expected, &n, &plain);
  FUZZ_CHECK(std::memcmp(converted._Bytes, expected.bytes, 16) == 0, "decimal128(" + Text(n) + ")");
  ExpectSignals(0, "decimal128(" + Text(n) + ")");
}

// ---- Integers ------------------------------------------------------------------

long long ToLongLongReference(const decNumber& n) {
  // NaNs give LLONG_MIN and infinities saturate by sign. Finite values are truncated toward zero:
  // 12345 with exponent -2 keeps three digits, giving 123.
  const bool negative = (n.bits & DECNEG) != 0;
  if ((n.bits & (DECNAN | DECSNAN)) != 0) return LLONG_MIN;
  const long long saturated = negative ? LLONG_MIN : LLONG_MAX;
  if ((n.bits & DECINF) != 0) return saturated;
  std::uint8_t bcd[DECNUMDIGITS];
  pelvane_fuzz::DigitsOf(n, bcd);
  // The integer digits: drop -exponent digits, or append exponent zeros.
  u128 magnitude = 0;
  const u128 limit = u128{1} << 64;
  // kept = max(0, digits + exponent); five digits with exponent -7 keep none, so the magnitude is
  // 0.
  const int kept = n.exponent < 0 ? std::max(0, n.digits + n.exponent) : n.digits;
  for (int i = 0; i < kept; ++i) {
    magnitude = magnitude * 10 + bcd[i];
    // Saturating as soon as the magnitude reaches 2^64 keeps the u128 from ever overflowing.
    if (magnitude >= limit) return saturated;
  }
  if (n.exponent > 0 && magnitude != 0) {
    // A nonzero magnitude times 10^21 already exceeds 2^64, so larger exponents saturate without
    // the loop.
    if (n.exponent > 20) return saturated;
    for (int i = 0; i < n.exponent; ++i) {
      magnitude *= 10;
      if (magnitude >= limit) return saturated;
    }
  }
  if (!negative) return magnitude > LLONG_MAX ? LLONG_MAX : static_cast<long long>(magnitude);
  // Negatives reach down to 2^63; exactly 2^63 negates through unsigned arithmetic to LLONG_MIN.
  if (magnitude > u128{1} << 63) return LLONG_MIN;
  return static_cast<long long>(0 - static_cast<unsigned long long>(magnitude));
}

// kOverflow stands for std::overflow_error and kOutOfRange for std::out_of_range, as CheckIntegers
// maps them.
enum class Outcome { kWritten, kOverflow, kOutOfRange };

// Outputs start at 0x5A patterns, so equality also shows which outputs _ToDECIMAL wrote before
// throwing. The reference leaves unwritten fields at the same pattern.
struct Scaled {
  Outcome outcome = Outcome::kWritten;
  unsigned long high = 0x5A5A5A5A;
  unsigned long long low = 0x5A5A5A5A5A5A5A5A;
  unsigned char scale = 0x5A;
  unsigned char sign = 0x5A;
  bool operator==(const Scaled&) const = default;
};

// Infinity overflows and NaN or an exponent below -255 is out of range, both with nothing written;
// -255 is the deepest scale an unsigned char holds. Otherwise the coefficient times 10^exponent
// must fit 128 bits. Above 96 bits only the low word is written before overflow.
Scaled ToDecimalReference(const decNumber& n) {
  Scaled r;
  if ((n.bits & DECINF) != 0) {
    r.outcome = Outcome::kOverflow;
    return r;
  }
  if ((n.bits & (DECNAN | DECSNAN)) != 0 || n.exponent < -255) {
    r.outcome = Outcome::kOutOfRange;
    return r;
  }
  // A zero skips the multiplication, so 0E+999 still converts instead of running out of bits.
  const bool zero = n.digits == 1 && n.lsu[0] == 0;
  // A positive exponent is multiplied out: the value converts as that
  // coefficient with exponent 0 would.
  u128 c = 0;
  bool fits = Coefficient(n, c);
  if (n.exponent > 0 && !zero) {
    for (int i = 0; fits && i < n.exponent; ++i) {
      // Checked before multiplying, so c never wraps.
      fits = c <= ~u128{0} / 10;
      c *= 10;
    }
  }
  if (!fits) {
    r.outcome = Outcome::kOutOfRange;
    return r;
  }
  r.low = static_cast<unsigned long long>(c);
  if ((c >> 96) != 0) {
    r.outcome = Outcome::kOverflow;  // the low part is written first
    return r;
  }
  // Bits 64..95 go to high; the earlier test guarantees nothing lies above bit 95.
  r.high = static_cast<unsigned long>(static_cast<std::uint32_t>(c >> 64));
  r.scale = static_cast<unsigned char>(n.exponent < 0 ? -n.exponent : 0);
  r.sign = (n.bits & DECNEG) != 0 ? 0x80 : 0;
  return r;
}

// Also checks the exception texts, and that only a signalling NaN makes _ToDECIMAL raise a SIGFPE.
void CheckIntegers(const _DecNumber& n) {
  FUZZ_CHECK(n._ToLongLong() == ToLongLongReference(n),
             Text(n) + " -> " + std::to_string(n._ToLongLong()));
  ExpectSignals(0, "_ToLongLong " + Text(n));

  Scaled got;
  try {
    dec::_ToDECIMAL(got.high, got.low, got.scale, got.sign, n);
  } catch (const std::overflow_error& e) {
    got.outcome = Outcome::kOverflow;
    FUZZ_CHECK(std::string(e.what()) == "bitset overflow", e.what());
  } catch (const std::out_of_range& e) {
    got.outcome = Outcome::kOutOfRange;
    FUZZ_CHECK(std::string(e.what()) == "invalid bitset position", e.what());
  }
  const Scaled expected = ToDecimalReference(n);
  FUZZ_CHECK(got == expected, "_ToDECIMAL " + Text(n) + " outcome " +
                                  std::to_string(static_cast<int>(got.outcome)) + " expected " +
                                  std::to_string(static_cast<int>(expected.outcome)));
  ExpectSignals((n.bits & DECSNAN) != 0 ? 1 : 0, "_ToDECIMAL " + Text(n));
}

// decNumberCompare gives NaN when either side is NaN, else -1, 0 or 1. So an unordered pair must
// make both == and <= false, even a NaN against itself.
void CheckComparisons(const _DecNumber& a, const _DecNumber& b) {
  decContext plain = Plain(DECNUMDIGITS);
  _DecNumber order;
  decNumberCompare(&order, &a, &b, &plain);
  const bool nan = decNumberIsNaN(&order);
  const bool equal = !nan && decNumberIsZero(&order);
  const bool less_equal = !nan && (equal || decNumberIsNegative(&order));
  FUZZ_CHECK((a == b) == equal, Text(a) + " == " + Text(b));
  FUZZ_CHECK((a <= b) == less_equal, Text(a) + " <= " + Text(b));
  ExpectSignals(0, "comparisons");
}

// The 128-bit coefficient constructor and make_decimal128.
void CheckCoefficient(long long high, unsigned long long low, int exponent, bool sign) {
  // high contributes its bit pattern; high 1 with low 0 gives 2^64 = 18446744073709551616, 20
  // digits. The constructor must keep every digit, carry the sign only in bits, and clamp the
  // adjusted exponent into DEC_MIN_EMIN..DEC_MAX_EMAX.
  const u128 c = static_cast<u128>(static_cast<unsigned long long>(high)) << 64 | low;
  const std::string digits = Digits(c);
  const _DecNumber n(high, low, exponent, sign);
  ExpectSignals(0, "_DecNumber(coefficient)");
  u128 got = 0;
  FUZZ_CHECK(Coefficient(n, got) && got == c && n.digits == static_cast<int>(digits.size()),
             digits + " -> " + Text(n));
  FUZZ_CHECK(n.bits == (sign ? DECNEG : 0), Text(n));
  // Formed in long long so an exponent near INT_MAX plus the digit count cannot overflow int.
  const long long adjusted = static_cast<long long>(exponent) + n.digits - 1;
  const long long clamped = std::clamp<long long>(adjusted, DEC_MIN_EMIN, DEC_MAX_EMAX);
  FUZZ_CHECK(n.exponent + n.digits - 1 == clamped, digits + "E" + std::to_string(exponent));

  // make_decimal128 against decNumber reading the same value as text.
  const std::string text =
      (sign ? "-" : "") + digits + "E" + std::to_string(std::clamp<long long>(
                                            exponent, DEC_MIN_EMIN - n.digits + 1,
                                            DEC_MAX_EMAX - n.digits + 1));
  decContext exact = Plain(DECNUMDIGITS);
  _DecNumber parsed;
  decNumberFromString(&parsed, text.c_str(), &exact);
  FUZZ_CHECK(exact.status == 0, text);
  decContext context128 = Plain128();
  RefDecimal128 expected;
  __dpd128FromNumber(&expected, &parsed, &context128);
  const dec::decimal128 made = dec::make_decimal128(high, low, exponent, sign);
  FUZZ_CHECK(std::memcmp(made._Bytes, expected.bytes, 16) == 0,
             "make_decimal128 " + text + " -> " + pelvane_fuzz::Hex(made._Bytes, 16));
  ExpectSignals(0, "make_decimal128");
}

// ---- Binary doubles ---------------------------------------------------------

std::uint64_t BitsOf(double d) {
  // memcpy reads the bit pattern without violating aliasing; messages print those bits in decimal.
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  return bits;
}

// A double's conversion to a working number: never a signal, +0 for either
// zero, a positive quiet NaN for every NaN, the sign of every other value.
void CheckFromDouble(double d) {
  const _DecNumber n(d);
  const _DecNumber through(dec::_BinaryDouble(d)._ToDecNumber());
  ExpectSignals(0, "_DecNumber(double) " + std::to_string(BitsOf(d)));
  FUZZ_CHECK(SameNumber(n, through), Text(n) + " / " + Text(through));
  if (std::isnan(d)) {
    FUZZ_CHECK(n.bits == DECNAN, Text(n));
  } else if (std::isinf(d)) {
    FUZZ_CHECK(n.bits == (DECINF | (std::signbit(d) ? DECNEG : 0)), Text(n));
  } else if (d == 0) {
    FUZZ_CHECK(n._IsZero() && !n._IsNegative(), Text(n));
  } else {
    FUZZ_CHECK((n.bits & DECSPECIAL) == 0 && !n._IsZero() && n._IsNegative() == (d < 0),
               Text(n) + " from " + std::to_string(BitsOf(d)));
  }
}

// A working number's conversion to a double: the quiet NaN 0xFFF8... for
// every NaN, infinities kept, a zero or the number's own sign otherwise.
// `exact_signals` for the values of the interchange formats and the
// integers, which never raise SIGFPE.
void CheckToDouble(const _DecNumber& n, bool exact_signals) {
  // The count is always taken, even when not checked, so an allowed signal here does not leak into
  // the next ExpectSignals.
  const double d = n._ToDouble();
  const double through = static_cast<double>(dec::_BinaryDouble(n));
  const int raised = signals->Take();
  if (exact_signals) FUZZ_CHECK(raised == 0, "_ToDouble " + Text(n) + " raised SIGFPE");
  FUZZ_CHECK(BitsOf(d) == BitsOf(through), Text(n));
  if (n._IsNan()) {
    FUZZ_CHECK(BitsOf(d) == 0xFFF8000000000000u, Text(n));
  } else if (n._IsInfinite()) {
    FUZZ_CHECK(std::isinf(d) && std::signbit(d) == n._IsNegative(), Text(n));
  } else if (n._IsZero()) {
    FUZZ_CHECK(d == 0, Text(n));
  } else if (d != 0) {
    FUZZ_CHECK(!std::isnan(d) && (d < 0) == n._IsNegative(), Text(n) + " -> " + std::to_string(d));
  }
}

// Bit i of the bitset is bit i of the integer, so bitset results compare directly against u128
// arithmetic.
std::bitset<128> Bits(u128 v) {
  std::bitset<128> bits;
  for (int i = 0; i < 128; ++i) bits[i] = ((v >> i) & 1) != 0;
  return bits;
}

// Subtraction is compared with u128 wrap-around, so a < b must wrap modulo 2^128. Divisors have
// bit 127 cleared, and a zero divisor skips division.
void CheckBitsets(u128 a, u128 b) {
  FUZZ_CHECK(dec::_GreaterEqual128(Bits(a), Bits(b)) == (a >= b), Digits(a) + " >= " + Digits(b));
  FUZZ_CHECK(dec::_Subtract128(Bits(a), Bits(b)) == Bits(a - b), Digits(a) + " - " + Digits(b));
  b &= ~(u128{1} << 127);
  if (b == 0) return;
  std::bitset<128> q, r;
  dec::_DivMod128(Bits(a), Bits(b), q, r);
  FUZZ_CHECK(q == Bits(a / b) && r == Bits(a % b), Digits(a) + " / " + Digits(b));
  FUZZ_CHECK(dec::_Quotient128(Bits(a), Bits(b)) == Bits(a / b), Digits(a) + " / " + Digits(b));
  FUZZ_CHECK(dec::_Remainder128(Bits(a), Bits(b)) == Bits(a % b), Digits(a) + " % " + Digits(b));
}

// A working number from text: up to 45 digits, any exponent decNumber
// holds, exactly or not at all.
bool FromText(FuzzedDataProvider& p, _DecNumber& n) {
  // The sign, 1 to DECNUMDIGITS digits and an optional exponent come from the input. Case 2
  // replaces the whole text with a special value, and any status flag set while parsing drops the
  // number.
  std::string text = p.ConsumeBool() ? "-" : "";
  const int count = p.ConsumeIntegralInRange(1, DECNUMDIGITS);
  for (int i = 0; i < count; ++i) text += static_cast<char>('0' + p.ConsumeIntegralInRange(0, 9));
  switch (p.ConsumeIntegralInRange(0, 3)) {
    case 0: text += "E" + std::to_string(p.ConsumeIntegralInRange(-300, 300)); break;
    case 1: text += "E" + std::to_string(p.ConsumeIntegralInRange(-999999999, 999999999)); break;
    case 2: text = p.PickValueInArray({"NaN", "-NaN", "sNaN", "-sNaN", "Inf", "-Inf", "sNaN123",
                                       "NaN999999999999999999999999999999999"});
      break;
    default: break;
  }
  decContext exact = Plain(DECNUMDIGITS);
  decNumberFromString(&n, text.c_str(), &exact);
  return exact.status == 0;
}

void CheckOne(FuzzedDataProvider& p) {
  std::vector<_DecNumber> numbers;
  // Fewer than 16 bytes may remain, and the zeroed buffer pads them. The same bytes are decoded at
  // all three widths.
  const std::vector<std::uint8_t> raw = p.ConsumeBytes<std::uint8_t>(16);
  std::uint8_t bytes[16] = {};
  std::copy(raw.begin(), raw.end(), bytes);
  _DecNumber d;
  CheckDecode<dec::decimal32>(bytes, __dpd32ToNumber, d);
  numbers.push_back(d);
  CheckDecode<dec::decimal64>(bytes, __dpd64ToNumber, d);
  numbers.push_back(d);
  CheckDecode<dec::decimal128>(bytes, __dpd128ToNumber, d);
  numbers.push_back(d);

  // numbers holds the three decoded values at 0..2, then long long, unsigned long long and int at
  // 3..5, the coefficient at 6 and, when parsed, the text at 7. CheckToDouble's k < 6 relies on
  // this order.
  const long long ll = p.ConsumeIntegral<long long>();
  const unsigned long long ull = p.ConsumeIntegral<unsigned long long>();
  const int i = p.ConsumeIntegral<int>();
  numbers.emplace_back(ll);
  numbers.emplace_back(ull);
  numbers.emplace_back(i);
  ExpectSignals(0, "integer constructors");
  FUZZ_CHECK(numbers[3]._ToLongLong() == ll, std::to_string(ll));
  FUZZ_CHECK(Text(numbers[4]) == std::to_string(ull) && Text(numbers[5]) == std::to_string(i),
             std::to_string(ull));

  // A high part within 32 bits keeps the coefficient under 96 bits, reaching _ToDECIMAL's written
  // case; any long long reaches the rest.
  const long long high = p.ConsumeBool() ? p.ConsumeIntegralInRange<long long>(0, 0xFFFFFFFF)
                                         : p.ConsumeIntegral<long long>();
  const int exponent = p.ConsumeBool() ? p.ConsumeIntegralInRange(-300, 40) : p.ConsumeIntegral<int>();
  const bool sign = p.ConsumeBool();
  CheckCoefficient(high, ull, exponent, sign);
  numbers.emplace_back(high, ull, exponent, sign);
  ExpectSignals(0, "_DecNumber(coefficient)");

  _DecNumber text;
  if (FromText(p, text)) numbers.push_back(text);

  for (std::size_t k = 0; k < numbers.size(); ++k) {
    CheckIntegers(numbers[k]);
    CheckEncodings(numbers[k]);
    // The decoded values and the integers never signal on their way to a
    // double; the 39-digit coefficients and the 45-digit texts may.
    CheckToDouble(numbers[k], k < 6);
  }
  // The first 8 bytes reread as a double reach NaN payloads, subnormals and negative zero
  // directly.
  double from_bytes;
  std::memcpy(&from_bytes, bytes, 8);
  CheckFromDouble(from_bytes);
  CheckFromDouble(p.ConsumeFloatingPoint<double>());
  FUZZ_CHECK(numbers[5]._ToDouble() == static_cast<double>(i), std::to_string(i));
  ExpectSignals(0, "_ToDouble(int)");
  // Each number meets its cyclic neighbour and itself.
  for (std::size_t a = 0; a < numbers.size(); ++a) {
    CheckComparisons(numbers[a], numbers[(a + 1) % numbers.size()]);
    CheckComparisons(numbers[a], numbers[a]);
  }
  // i is sign-extended to 64 bits, so a negative int fills the low word with ones.
  CheckBitsets(static_cast<u128>(static_cast<unsigned long long>(ll)) << 64 | ull,
               static_cast<u128>(static_cast<unsigned long long>(high)) << 64 |
                   static_cast<unsigned long long>(i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A fresh provider per SIMD target makes every target see the same values. The counter outlives
  // all of them, and signals is cleared once the targets are done.
  pelvane_fuzz::SigfpeCounter counter;
  signals = &counter;
  pelvane_fuzz::ForEachSimdTarget([&](pelvane::simd::Target) {
    FuzzedDataProvider p(data, size);
    CheckOne(p);
  });
  signals = nullptr;
  return 0;
}
