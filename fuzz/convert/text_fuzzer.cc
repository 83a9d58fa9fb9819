// The text and byte members of Convert against ICU called directly: ANSI
// (Windows-1252) and UTF-8 to UTF-16 and back, managed strings to and from
// ANSI, URI escaping, base64 through the runtime's rules, and the byte
// buffers, which carry bytes unchanged, COM byte arrays included. The input is taken as bytes and,
// two bytes a unit, as wide text (see ReadCodePageInput). Every member runs under each SIMD target.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/icu_reference.h"
#include "fuzz/support/runtime_base64_reference.h"
#include "pelvane/convert/convert.h"
#include "pelvane/convert/wide_pieces.h"
#include "pelvane/platform/code_pages.h"
#include "pelvane/platform/com_safe_array.h"
#include "pelvane/platform/com_variant.h"
#include "pelvane/platform/dotnet/exception.h"

namespace {

using pelvane_fuzz::Hex;

std::wstring Wide(const std::u16string& units) { return std::wstring(units.begin(), units.end()); }

std::u16string Units(const System::String& s) { return std::u16string(s.View()); }

std::string Escape(const std::string& utf8) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
        b == '.' || b == '_' || b == '~') {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[b >> 4];
      escaped += kHex[b & 15];
    }
  }
  return escaped;
}

std::vector<unsigned char> Bytes(const System::Array<System::Byte>& array) {
  std::vector<unsigned char> bytes;
  for (const System::Byte b : array.Pin()) bytes.push_back(b);
  return bytes;
}

void CheckText(const std::string& bytes, const std::wstring& wide, const std::u16string& units) {
  const std::string ansi(bytes.c_str());  // up to the first NUL
  const std::u16string ansi_units = pelvane_fuzz::Cp1252().Decode(ansi);
  const std::string where = Hex(bytes);

  FUZZ_CHECK(Convert::ansi_to_utf16(bytes) == Wide(ansi_units + u'\0'), where);
  FUZZ_CHECK(Convert::ansi_to_unicode(bytes) == Wide(ansi_units + u'\0'), where);
  FUZZ_CHECK(Convert::utf8_to_unicode(bytes) == Wide(pelvane_fuzz::Utf8Decode(ansi) + u'\0'),
             where);

  const std::string utf8 = pelvane_fuzz::EncodeWide(true, wide);
  const std::string narrow = pelvane_fuzz::EncodeWide(false, wide);
  FUZZ_CHECK(Convert::unicode_to_utf8(wide) == utf8, where);
  FUZZ_CHECK(Convert::unicode_to_ansi(wide) == narrow, where);
  // Small pieces meet every cut between code points.
  for (std::size_t piece = 2; piece <= 5; ++piece) {
    using pelvane::convert_internal::NarrowInPieces;
    FUZZ_CHECK(NarrowInPieces(CP_UTF8, wide, piece) == utf8, where + " piece");
    FUZZ_CHECK(NarrowInPieces(CP_ACP, wide, piece) == narrow, where + " piece");
  }

  // Managed strings: widened from ANSI up to the first NUL byte, narrowed
  // up to the first NUL unit.
  FUZZ_CHECK(Units(Convert::ToSystemString(bytes)) == ansi_units, where);
  FUZZ_CHECK(Units(Convert::ToSystemString(bytes.c_str())) == ansi_units, where);
  FUZZ_CHECK(Units(Convert::ToSystemString(CAtlStringA(bytes.data(), static_cast<int>(bytes.size())))) ==
                 ansi_units,
             where);
  FUZZ_CHECK(Convert::ToSystemString(static_cast<const char*>(nullptr)) == nullptr, where);
  const System::String managed(units);
  const std::string narrowed =
      pelvane_fuzz::Cp1252().Encode(std::u16string(units.c_str()));
  FUZZ_CHECK(Convert::ToString(managed) == narrowed, where);
  FUZZ_CHECK(std::string(Convert::ToCString(managed).GetString()) == narrowed, where);
  FUZZ_CHECK(Convert::ToString(System::String()).empty(), where);
  if (!bytes.empty()) {
    FUZZ_CHECK(Units(Convert::ToSystemString(bytes[0])) ==
                   [&] {
                     const std::string digits = std::to_string(static_cast<signed char>(bytes[0]));
                     return std::u16string(digits.begin(), digits.end());
                   }(),
               where);
  }
  FUZZ_CHECK(Convert::ToUriString(bytes) == Escape(pelvane_fuzz::Utf8Encode(ansi_units)), where);

  // Lists of strings, cut from the input at its '\n' bytes.
  std::list<std::string> pieces;
  std::string piece;
  for (const char c : bytes + '\n') {
    if (c == '\n') {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  const auto list = Convert::ToSystemStringList(pieces);
  FUZZ_CHECK(list.Count() == static_cast<int>(pieces.size()), where);
  auto array = System::Array<System::String>::New(static_cast<int>(pieces.size()) + 1);
  int i = 0;
  for (const std::string& p : pieces) {
    const std::u16string expected = pelvane_fuzz::Cp1252().Decode(std::string(p.c_str()));
    FUZZ_CHECK(Units(list[i]) == expected, where + " list");
    array[i++] = System::String(expected);
  }
  const std::vector<std::string> back = Convert::ToStringVector(array);
  FUZZ_CHECK(back.size() == pieces.size() + 1 && back.back().empty(), where);
  i = 0;
  for (const std::string& p : pieces) {
    FUZZ_CHECK(back[i++] == pelvane_fuzz::Cp1252().Encode(pelvane_fuzz::Cp1252().Decode(std::string(p.c_str()))),
               where + " vector");
  }
}

void CheckBytes(const std::string& bytes) {
  const std::string where = Hex(bytes);
  const std::vector<unsigned char> vector(bytes.begin(), bytes.end());
  const auto array = Convert::ToByteArray(bytes);
  FUZZ_CHECK(Bytes(array) == vector, where);
  FUZZ_CHECK(Convert::ToString(array) == bytes, where);
  FUZZ_CHECK(Convert::ToByteVector(array) == vector && Convert::ToByteVector2(array) == vector,
             where);
  FUZZ_CHECK(Bytes(Convert::ToByteArray(vector)) == vector, where);
  FUZZ_CHECK(Bytes(Convert::ToByteArray2(vector)) == vector, where);
  FUZZ_CHECK(Bytes(Convert::ToByteArray(vector.data(), static_cast<int>(vector.size()))) == vector,
             where);
  FUZZ_CHECK(Bytes(Convert::ToByteArray(vector.data(), 0)).empty(), where);
  bool thrown = false;
  try {
    Convert::ToByteArray(vector.data(), -1 - static_cast<int>(vector.size()));
  } catch (const System::OverflowException&) {
    thrown = true;
  }
  FUZZ_CHECK(thrown, where);

  // Base64 through the runtime's reader, from the ANSI text up to its NUL.
  std::vector<unsigned char> expected;
  const std::string ansi(bytes.c_str());
  const bool accepted =
      pelvane_fuzz::FromBase64Reference(pelvane_fuzz::Cp1252().Decode(ansi), expected);
  bool rejected = false;
  std::vector<unsigned char> got, got_array;
  try {
    got = Convert::FromBase64String(bytes);
  } catch (const System::FormatException&) {
    rejected = true;
  }
  FUZZ_CHECK(rejected != accepted && (!accepted || got == expected), where);
  rejected = false;
  try {
    got_array = Bytes(Convert::ToByteArrayFromBase64String(bytes));
  } catch (const System::FormatException&) {
    rejected = true;
  }
  FUZZ_CHECK(rejected != accepted && (!accepted || got_array == expected), where);
}

// A COM byte array of one to three dimensions with bounds taken from the
// input, its data the input's bytes: ToByteArray gives dimension 1's element
// count of bytes from the start of the data, and null for any other tag.
void CheckVariant(const std::string& bytes) {
  if (bytes.size() < 8) return;
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const UINT dims = 1 + at(0) % 3;
  SAFEARRAYBOUND bounds[3];
  ULONG total = 1;
  for (UINT d = 0; d < dims; ++d) {
    bounds[d].cElements = at(1 + d) % 9;
    bounds[d].lLbound = static_cast<LONG>(at(4 + d) * 0x01010101u);  // 0, 0x01010101, ... -1
    total *= bounds[d].cElements;
  }
  _variant_t variant;
  variant.parray = SafeArrayCreate(VT_UI1, dims, bounds);
  FUZZ_CHECK(variant.parray != nullptr, Hex(bytes));
  variant.vt = VT_ARRAY | VT_UI1;
  auto* data = static_cast<unsigned char*>(variant.parray->pvData);
  for (ULONG i = 0; i < total; ++i) data[i] = at(i % bytes.size());
  const std::vector<unsigned char> expected(data, data + (total == 0 ? 0 : bounds[0].cElements));
  FUZZ_CHECK(Bytes(Convert::ToByteArray(variant)) == expected, Hex(bytes) + " variant");
  FUZZ_CHECK(Bytes(Convert::ToByteArray(static_cast<VARIANT&>(variant))) == expected, Hex(bytes));
  for (const VARTYPE other : {VARTYPE(VT_ARRAY | VT_UI1 | VT_BYREF), VARTYPE(VT_UI1),
                              VARTYPE(VT_ARRAY | VT_I4), static_cast<VARTYPE>(at(7))}) {
    if (other == (VT_ARRAY | VT_UI1)) continue;
    variant.vt = other;
    FUZZ_CHECK(Convert::ToByteArray(static_cast<VARIANT&>(variant)) == nullptr, Hex(bytes));
  }
  variant.vt = VT_ARRAY | VT_UI1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const pelvane_fuzz::CodePageInput input = pelvane_fuzz::ReadCodePageInput(data, size);
  pelvane_fuzz::ForEachSimdTarget([&](pelvane::simd::Target) {
    CheckText(input.bytes, input.wide, input.units);
    CheckBytes(input.bytes);
    CheckVariant(input.bytes);
  });
  return 0;
}
