#include <array>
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

namespace {

// The four words of the managed decimal holding the parts of `number`.
std::array<std::uint32_t, 4> SystemDecimalWords(const std::decimal::_DecNumber& number) {
  unsigned long high = 0;
  unsigned long long low = 0;
  unsigned char scale = 0;
  unsigned char sign = 0;
  std::decimal::_ToDECIMAL(high, low, scale, sign, number);
  return {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
          static_cast<std::uint32_t>(high),
          (std::uint32_t{scale} << 16) | (std::uint32_t{sign} << 24)};
}

// Splits a managed decimal's four words into its scaled-decimal parts.
void SplitWords(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint32_t w3,
                unsigned long& Hi32, unsigned long long& Lo64, unsigned char& scale,
                unsigned char& sign) {
  Lo64 = (std::uint64_t{w1} << 32) | w0;
  Hi32 = w2;
  scale = static_cast<unsigned char>(w3 >> 16);
  sign = static_cast<unsigned char>(w3 >> 24);
}

}  // namespace

namespace std::decimal {
inline namespace pelvane {

template <class _Decimal>
std::vector<long> ToSystemDecimalBits(const _DecBase<_FmtTraits<_Decimal>>& dec) {
  const std::array<std::uint32_t, 4> bits = SystemDecimalWords(_DecNumber(dec));
  // Each word as its 32-bit pattern, sign-extended as a 32-bit long would
  // hold it.
  std::vector<long> words(4, 0);
  for (std::size_t i = 0; i < 4; ++i) words[i] = long{static_cast<std::int32_t>(bits[i])};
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
  SplitWords(w0, w1, w2, w3, Hi32, Lo64, scale, sign);
}

std::decimal::decimal128 Convert::ToDecimal128(System::Decimal netdec) {
  unsigned long hi32 = 0;
  unsigned long long lo64 = 0;
  unsigned char scale = 0;
  unsigned char sign = 0;
  // The words straight from the decimal: the array of GetBits holds the same
  // four and would cost two allocations per call.
  const std::array<std::uint32_t, 4>& words = netdec.words_;
  SplitWords(words[0], words[1], words[2], words[3], hi32, lo64, scale, sign);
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
  // The words of ToSystemDecimalBits, given to the decimal without the
  // vector and the managed array between: the decimal checks them as its
  // array constructor does.
  return System::Decimal::FromWords(SystemDecimalWords(std::decimal::_DecNumber(dec)));
}
