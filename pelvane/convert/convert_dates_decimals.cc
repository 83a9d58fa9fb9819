#include <cstddef>
#include <cstdint>
#include <vector>

#include "pelvane/convert/convert.h"
#include "pelvane/convert/system_decimal_bits.h"
#include "pelvane/decimal/scaled_decimal.h"
#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/system_convert.h"

using System::Array;
using System::Int32;

namespace std::decimal {
inline namespace pelvane {

template <class _Decimal>
std::vector<long> ToSystemDecimalBits(const _DecBase<_FmtTraits<_Decimal>>& dec) {
  std::vector<long> words(4, 0);
  unsigned long high = 0;
  unsigned long long low = 0;
  unsigned char scale = 0;
  unsigned char sign = 0;
  _ToDECIMAL(high, low, scale, sign, _DecNumber(dec));
  // Each word as its 32-bit pattern, sign-extended as a 32-bit long would
  // hold it.
  const auto word = [](std::uint32_t bits) { return long{static_cast<std::int32_t>(bits)}; };
  words[0] = word(static_cast<std::uint32_t>(low));
  words[1] = word(static_cast<std::uint32_t>(low >> 32));
  words[2] = word(static_cast<std::uint32_t>(high));
  words[3] = word((std::uint32_t{scale} << 16) | (std::uint32_t{sign} << 24));
  return words;
}

template std::vector<long> ToSystemDecimalBits<decimal128>(
    const _DecBase<_FmtTraits<decimal128>>& dec);

}  // namespace pelvane
}  // namespace std::decimal

bool Convert::ToBool(System::Nullable<bool> b) { return b.HasValue() ? b.Value() : false; }

System::DateTime Convert::ToDateTime(COleDateTime dt) {
  return System::DateTime::FromOADate(dt.m_dt);
}

System::Nullable<System::DateTime> Convert::ToNullableDateTime(COleDateTime dt) {
  if (dt.GetStatus() != COleDateTime::valid) return {};
  return System::DateTime::FromOADate(dt.m_dt);
}

COleDateTime Convert::ToOleDateTime(System::DateTime dt) {
  COleDateTime result(dt.ToOADate());
  result.SetStatus(COleDateTime::valid);
  return result;
}

COleDateTime Convert::ToOleDateTime(System::Nullable<System::DateTime> dt) {
  COleDateTime result(0.0);
  result.SetStatus(COleDateTime::valid);
  if (dt.HasValue()) {
    result = ToOleDateTime(dt.Value());
  } else {
    result.SetStatus(COleDateTime::null);
  }
  return result;
}

System::Decimal Convert::ToDecimal(double value) { return System::Convert::ToDecimal(value); }

double Convert::ToDouble(System::Decimal value) { return System::Convert::ToDouble(value); }

void Convert::ToDecimalComponents(unsigned long& Hi32, unsigned long long& Lo64,
                                  unsigned char& scale, unsigned char& sign,
                                  const Array<Int32>& systemDecimalBits) {
  // All four words are read before any output is written, so a short or
  // null array leaves the outputs as they were.
  const auto w0 = static_cast<std::uint32_t>(systemDecimalBits[0]);
  const auto w1 = static_cast<std::uint32_t>(systemDecimalBits[1]);
  const auto w2 = static_cast<std::uint32_t>(systemDecimalBits[2]);
  const auto w3 = static_cast<std::uint32_t>(systemDecimalBits[3]);
  Lo64 = (std::uint64_t{w1} << 32) | w0;
  Hi32 = w2;
  scale = static_cast<unsigned char>(w3 >> 16);
  sign = static_cast<unsigned char>(w3 >> 24);
}

std::decimal::decimal128 Convert::ToDecimal128(System::Decimal netdec) {
  unsigned long hi32 = 0;
  unsigned long long lo64 = 0;
  unsigned char scale = 0;
  unsigned char sign = 0;
  ToDecimalComponents(hi32, lo64, scale, sign, System::Decimal::GetBits(netdec));
  // Hi32 holds at most 32 bits, so it widens to the same non-negative value.
  return std::decimal::make_decimal128(static_cast<long long>(hi32), lo64, -int{scale},
                                       sign != 0);
}

Array<Int32> Convert::ToIntArray(const std::vector<long>& v) {
  // Checked before the array exists: a word is a signed 32-bit value or an
  // unsigned 32-bit pattern, nothing wider.
  if (v.size() > static_cast<std::size_t>(INT32_MAX)) throw System::OverflowException();
  for (const long element : v) {
    if (element < INT32_MIN || element > long{UINT32_MAX}) throw System::OverflowException();
  }
  Array<Int32> array = Array<Int32>::New(static_cast<Int32>(v.size()));
  if (!v.empty()) {
    const auto pinned = array.Pin();
    for (std::size_t i = 0; i < v.size(); ++i) {
      pinned.data()[i] = static_cast<Int32>(static_cast<std::uint32_t>(v[i]));
    }
  }
  return array;
}

System::Decimal Convert::ToSystemDecimal(const std::decimal::decimal128& dec) const {
  const std::vector<long> words = std::decimal::ToSystemDecimalBits(dec);
  return System::Decimal(ToIntArray(words));
}
