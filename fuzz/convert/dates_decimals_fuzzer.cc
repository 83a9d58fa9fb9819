// Convert's dates, nullable values and decimals on arbitrary words, doubles
// and dates: nothing escapes but the documented exceptions, and the decimal
// road is exact both ways.
//  - A managed decimal's four words (a valid word 3 most of the time): the
//    runtime's constructor refuses exactly the documented words;
//    ToDecimalComponents gives its parts, or throws for arrays too short and
//    writes nothing; ToDecimal128 holds the same coefficient, the negated
//    scale and the sign (decoded by decNumber's own codec); ToSystemDecimal
//    of that returns the same four words.
//  - Any 16 bytes as a decimal128: ToSystemDecimal throws only its
//    documented errors and raises SIGFPE only for a signalling NaN.
//  - ToIntArray takes exactly the elements from -2^31 to 2^32 - 1.
//  - Doubles: ToDecimal throws only OverflowException, ToDouble nothing.
//  - Dates: ToDateTime throws only ArgumentException, ToOleDateTime only
//    OverflowException; nullable forms follow the status (any int) and the
//    value.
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
#include "pelvane/convert/convert.h"
#include "pelvane/platform/dotnet/exception.h"

namespace {

using pelvane_fuzz::Hex;

std::string Words(const std::uint32_t (&w)[4]) { return Hex(w, sizeof(w)); }

System::Array<System::Int32> IntArray(const std::uint32_t* words, int count) {
  auto array = System::Array<System::Int32>::New(count);
  for (int i = 0; i < count; ++i) array[i] = static_cast<System::Int32>(words[i]);
  return array;
}

void CheckDecimalWords(const std::uint32_t (&w)[4], pelvane_fuzz::SigfpeCounter& signals) {
  const std::string where = Words(w);
  const bool valid = (w[3] & 0x7F00FFFFu) == 0 && ((w[3] >> 16) & 0xFF) <= 28;
  System::Decimal value;
  bool refused = false;
  try {
    value = System::Decimal(IntArray(w, 4));
  } catch (const System::ArgumentException&) {
    refused = true;
  }
  FUZZ_CHECK(refused != valid, where);

  // ToDecimalComponents reads any four words, and nothing from fewer.
  for (int count = 0; count <= 5; ++count) {
    std::uint32_t padded[5] = {w[0], w[1], w[2], w[3], 0x12345678u};
    unsigned long hi = 7;
    unsigned long long lo = 7;
    unsigned char scale = 7, sign = 7;
    bool thrown = false;
    try {
      Convert::ToDecimalComponents(hi, lo, scale, sign, IntArray(padded, count));
    } catch (const System::IndexOutOfRangeException&) {
      thrown = true;
    }
    FUZZ_CHECK(thrown == (count < 4), where);
    if (thrown) {
      FUZZ_CHECK(hi == 7 && lo == 7 && scale == 7 && sign == 7, where + " written");
    } else {
      FUZZ_CHECK(hi == w[2] && lo == (static_cast<unsigned long long>(w[1]) << 32 | w[0]) &&
                     scale == ((w[3] >> 16) & 0xFF) && sign == (w[3] >> 24),
                 where);
    }
  }
  if (!valid) return;

  const std::decimal::decimal128 d = Convert::ToDecimal128(value);
  RefDecimal128 encoded;
  std::memcpy(encoded.bytes, d._Bytes, 16);
  std::decimal::_DecNumber decoded;
  __dpd128ToNumber(&encoded, &decoded);
  std::uint8_t bcd[DECNUMDIGITS];
  pelvane_fuzz::DigitsOf(decoded, bcd);
  unsigned __int128 coefficient = 0;
  for (int i = 0; i < decoded.digits; ++i) coefficient = coefficient * 10 + bcd[i];
  const unsigned __int128 expected =
      static_cast<unsigned __int128>(w[2]) << 64 | static_cast<unsigned __int128>(w[1]) << 32 | w[0];
  FUZZ_CHECK((decoded.bits & DECSPECIAL) == 0 && coefficient == expected &&
                 decoded.exponent == -static_cast<int>((w[3] >> 16) & 0xFF) &&
                 decoded._IsNegative() == ((w[3] >> 31) != 0),
             where + " ToDecimal128 " + Hex(d._Bytes, 16));

  const Convert convert;
  const System::Decimal back = convert.ToSystemDecimal(d);
  const System::Array<System::Int32> bits = System::Decimal::GetBits(back);
  FUZZ_CHECK(bits.Length() == 4, where);
  for (int i = 0; i < 4; ++i) {
    FUZZ_CHECK(static_cast<std::uint32_t>(bits[i]) == w[i], where + " back " + std::to_string(i));
  }
  FUZZ_CHECK(signals.Take() == 0, where + " SIGFPE");

  // Doubles from and to the managed decimal.
  (void)Convert::ToDouble(value);
}

void CheckAnyDecimal128(const std::uint8_t* bytes, pelvane_fuzz::SigfpeCounter& signals) {
  std::decimal::decimal128 d;
  d._BitwiseInitialize(bytes);
  const std::decimal::_DecNumber n(d);
  const Convert convert;
  try {
    (void)convert.ToSystemDecimal(d);
  } catch (const std::overflow_error& e) {
    FUZZ_CHECK(std::string(e.what()) == "bitset overflow", e.what());
  } catch (const std::out_of_range& e) {
    FUZZ_CHECK(std::string(e.what()) == "invalid bitset position", e.what());
  } catch (const System::ArgumentException&) {
  }
  FUZZ_CHECK(signals.Take() == (n._IsSNan() ? 1 : 0), Hex(bytes, 16) + " SIGFPE");
}

void CheckIntArray(const std::vector<long>& v) {
  bool fits = true;
  for (const long x : v) fits = fits && x >= -2147483648L && x <= 4294967295L;
  bool thrown = false;
  try {
    const System::Array<System::Int32> array = Convert::ToIntArray(v);
    FUZZ_CHECK(array.Length() == static_cast<int>(v.size()), "ToIntArray length");
    for (std::size_t i = 0; i < v.size(); ++i) {
      FUZZ_CHECK(static_cast<std::uint32_t>(array[static_cast<int>(i)]) ==
                     static_cast<std::uint32_t>(v[i]),
                 "ToIntArray " + std::to_string(v[i]));
    }
  } catch (const System::OverflowException&) {
    thrown = true;
  }
  FUZZ_CHECK(thrown != fits, "ToIntArray");
}

void CheckDoubleAndDates(double x, long long ticks, int status) {
  try {
    (void)Convert::ToDecimal(x);
  } catch (const System::OverflowException&) {
  }
  COleDateTime ole;
  ole.m_dt = x;
  ole.SetStatus(static_cast<COleDateTime::DateTimeStatus>(status));
  bool refused = false;
  System::DateTime date;
  try {
    date = Convert::ToDateTime(ole);
  } catch (const System::ArgumentException&) {
    refused = true;
  }
  const bool valid_status = status == COleDateTime::valid;
  bool nullable_refused = false;
  try {
    const System::Nullable<System::DateTime> maybe = Convert::ToNullableDateTime(ole);
    FUZZ_CHECK(maybe.HasValue() == valid_status, "ToNullableDateTime status");
    if (maybe.HasValue()) FUZZ_CHECK(!refused && maybe.Value() == date, "ToNullableDateTime");
  } catch (const System::ArgumentException&) {
    nullable_refused = true;
  }
  FUZZ_CHECK(!nullable_refused || (valid_status && refused), "ToNullableDateTime threw");

  const System::DateTime any(ticks);
  for (const System::Nullable<System::DateTime> maybe :
       {System::Nullable<System::DateTime>(any), System::Nullable<System::DateTime>()}) {
    try {
      const COleDateTime back = maybe.HasValue() ? Convert::ToOleDateTime(any)
                                                 : Convert::ToOleDateTime(maybe);
      FUZZ_CHECK(back.GetStatus() == (maybe.HasValue() ? COleDateTime::valid : COleDateTime::null),
                 "ToOleDateTime status");
      if (!maybe.HasValue()) FUZZ_CHECK(back.m_dt == 0.0, "ToOleDateTime(null)");
      const COleDateTime again = Convert::ToOleDateTime(maybe);
      FUZZ_CHECK(std::memcmp(&again.m_dt, &back.m_dt, 8) == 0, "nullable form");
    } catch (const System::OverflowException&) {
      FUZZ_CHECK(maybe.HasValue(), "ToOleDateTime(null) threw");
    }
  }
  FUZZ_CHECK(Convert::ToBool(System::Nullable<bool>()) == false, "ToBool");
  FUZZ_CHECK(Convert::ToBool(System::Nullable<bool>(status == 0)) == (status == 0), "ToBool");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pelvane_fuzz::SigfpeCounter signals;
  FuzzedDataProvider p(data, size);
  std::uint32_t w[4];
  for (std::uint32_t& word : w) word = p.ConsumeIntegral<std::uint32_t>();
  if (p.ConsumeIntegralInRange(0, 7) != 0) {
    w[3] = (w[3] & 0x80000000u) | static_cast<std::uint32_t>(p.ConsumeIntegralInRange(0, 28)) << 16;
  }
  std::uint8_t bytes[16] = {};
  const std::vector<std::uint8_t> raw = p.ConsumeBytes<std::uint8_t>(16);
  std::copy(raw.begin(), raw.end(), bytes);
  std::vector<long> longs;
  for (int n = p.ConsumeIntegralInRange(0, 6); n > 0; --n) {
    longs.push_back(p.ConsumeBool() ? p.ConsumeIntegralInRange<long>(-3000000000L, 5000000000L)
                                    : p.ConsumeIntegral<long>());
  }
  const double x = p.ConsumeBool() ? p.ConsumeFloatingPoint<double>()
                                   : p.ConsumeFloatingPointInRange<double>(-700000.0, 3000000.0);
  const long long ticks = p.ConsumeIntegralInRange<long long>(0, 3155378975999999999LL);
  // Every named status, error (-1) to null (2), and 3, which none names.
  const int status = p.ConsumeIntegralInRange(-1, 3);

  pelvane_fuzz::ForEachSimdTarget([&](pelvane::simd::Target) {
    CheckDecimalWords(w, signals);
    CheckAnyDecimal128(bytes, signals);
    CheckIntArray(longs);
    CheckDoubleAndDates(x, ticks, status);
  });
  return 0;
}
