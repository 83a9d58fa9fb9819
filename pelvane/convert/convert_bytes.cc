#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "pelvane/convert/convert.h"
#include "pelvane/platform/dotnet/base64_runtime.h"
#include "pelvane/platform/dotnet/exception.h"

using System::Array;
using System::Byte;
using System::Int32;

namespace {

// The size of a native buffer as a managed array length. A buffer past what
// an Int32 counts cannot become one managed array.
Int32 ManagedLength(std::size_t size) {
  if (size > static_cast<std::size_t>(INT32_MAX)) throw System::OverflowException();
  return static_cast<Int32>(size);
}

// The text a C-string reader sees in `s`.
std::string_view UpToFirstNul(const std::string& s) {
  return std::string_view(s.data(), std::min(s.size(), s.find('\0')));
}

// How many bytes the array's data holds: every dimension's element count
// times the element size.
std::uint64_t DataSize(const SAFEARRAY& array) {
  const SAFEARRAYBOUND* bounds = array.rgsabound;  // cDims entries
  std::uint64_t size = array.cbElements;
  for (USHORT d = 0; d < array.cDims; ++d) {
    const std::uint64_t count = bounds[d].cElements;
    if (count == 0) return 0;
    if (size > UINT64_MAX / count) return UINT64_MAX;
    size *= count;
  }
  return size;
}

}  // namespace

Array<Byte> Convert::ToByteArray(VARIANT& vt) {
  if (vt.vt != (VT_ARRAY | VT_UI1)) return nullptr;
  LONG upper = 0;
  if (SafeArrayGetUBound(vt.parray, 1, &upper) != S_OK) return nullptr;
  LONG lower = 0;
  if (SafeArrayGetLBound(vt.parray, 1, &lower) != S_OK) return nullptr;
  // Dimension 1's element count: upper + 1 for the usual lower bound of 0.
  // With another lower bound that count is still what is copied, from the
  // start of the data, and never more than the data holds. The bounds are
  // 32-bit and the upper one wraps past LONG's range, so the count is taken
  // modulo 2^32, where it is exact.
  const ULONG elements = static_cast<ULONG>(upper) - static_cast<ULONG>(lower) + 1u;
  const auto count =
      static_cast<std::size_t>(std::min<std::uint64_t>(elements, DataSize(*vt.parray)));
  Array<Byte> bytes = Array<Byte>::New(ManagedLength(count));
  if (count > 0) std::memcpy(bytes.Pin().data(), vt.parray->pvData, count);
  return bytes;
}

Array<Byte> Convert::ToByteArray(_variant_t& vt) { return ToByteArray(static_cast<VARIANT&>(vt)); }

Array<Byte> Convert::ToByteArray(const unsigned char* a, int length) {
  Array<Byte> bytes = Array<Byte>::New(length);
  if (length > 0) {
    if (a == nullptr) throw System::ArgumentNullException("a");
    std::memcpy(bytes.Pin().data(), a, static_cast<std::size_t>(length));
  }
  return bytes;
}

// The same bytes as an element-by-element copy, in one block move.
Array<Byte> Convert::ToByteArray(const std::vector<unsigned char>& v) { return ToByteArray2(v); }

Array<Byte> Convert::ToByteArray2(const std::vector<unsigned char>& v) {
  Array<Byte> bytes = Array<Byte>::New(ManagedLength(v.size()));
  if (!v.empty()) std::memcpy(bytes.Pin().data(), v.data(), v.size());
  return bytes;
}

Array<Byte> Convert::ToByteArray(const std::string& s) {
  Array<Byte> bytes = Array<Byte>::New(ManagedLength(s.size()));
  if (!s.empty()) std::memcpy(bytes.Pin().data(), s.data(), s.size());
  return bytes;
}

std::vector<unsigned char> Convert::ToByteVector(const Array<Byte>& byteArray) {
  const auto pinned = byteArray.Pin();
  return std::vector<unsigned char>(pinned.begin(), pinned.end());
}

std::vector<unsigned char> Convert::ToByteVector2(const Array<Byte>& byteArray) {
  const auto pinned = byteArray.Pin();
  std::vector<unsigned char> result(pinned.size());
  if (!result.empty()) std::memcpy(result.data(), pinned.data(), pinned.size());
  return result;
}

std::string Convert::ToString(const Array<Byte>& ByteArray) {
  const auto pinned = ByteArray.Pin();
  return std::string(reinterpret_cast<const char*>(pinned.data()), pinned.size());
}

// The runtime's decoder reads the ANSI bytes in place: widening them to a
// managed string first would give it the same characters (see
// base64_runtime.h), at twice the size, to be copied again afterwards.
Array<Byte> Convert::ToByteArrayFromBase64String(const std::string& s) {
  return System::detail::DecodeBase64ToArray(UpToFirstNul(s));
}

std::vector<unsigned char> Convert::FromBase64String(const std::string& s) {
  return System::detail::DecodeBase64ToVector(UpToFirstNul(s));
}
