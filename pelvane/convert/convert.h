// Convert: conversions between native values and the managed runtime's.
//
// Every member but ToSystemDecimal is static; that one is const and uses
// nothing of its object. Members work on their arguments only and keep
// nothing between calls, so any member may run on many threads at once on
// distinct arguments. Results are new values owned by the caller.
//
// Text: a std::string holds ANSI text (Windows-1252) unless a member says
// UTF-8, and a std::wstring holds UTF-16, one wchar_t per code unit. Managed
// strings, arrays and lists are references that may be null (null is not
// empty); reaching through a null one throws System::NullReferenceException.
// Conversions between code pages never fail on content: they substitute '?'
// or U+FFFD (see platform/code_pages.h).
//
// The members are grouped by what they carry; each group is defined in its
// own source file, named in the group's heading below.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "pelvane/convert/system_decimal_bits.h"
#include "pelvane/decimal/interchange.h"
#include "pelvane/platform/atl_string.h"
#include "pelvane/platform/com_variant.h"
#include "pelvane/platform/dotnet/array.h"
#include "pelvane/platform/dotnet/date_time.h"
#include "pelvane/platform/dotnet/decimal.h"
#include "pelvane/platform/dotnet/list.h"
#include "pelvane/platform/dotnet/nullable.h"
#include "pelvane/platform/dotnet/string.h"
#include "pelvane/platform/dotnet/types.h"
#include "pelvane/platform/ole_date_time.h"

class Convert {
 public:
  // ---- Managed strings and native text (convert_strings.cc) ----------------

  // `str` narrowed to ANSI, up to its first NUL character; empty for null.
  static std::string ToString(const System::String& str);
  static CAtlStringA ToCString(const System::String& str);

  // ToString of each element, in order; a null element gives an empty
  // string. Throws NullReferenceException for a null array.
  static std::vector<std::string> ToStringVector(const System::Array<System::String>& Strings);

  // The ANSI text up to the first NUL byte, widened; a null pointer gives a
  // null string, an empty text an empty one.
  static System::String ToSystemString(const char* strAnsi);
  static System::String ToSystemString(const CAtlStringA& s);
  static System::String ToSystemString(const std::string& s);

  // The character's code in decimal digits, the char taken as a signed 8-bit
  // value on every host: 'A' gives "65", 0xE9 gives "-23". Not the character.
  static System::String ToSystemString(char ch);

  // ToSystemString of each element, in order; never null.
  static System::Collections::Generic::List<System::String> ToSystemStringList(
      std::list<std::string> l);

  // The ANSI text up to its first NUL, escaped as URI data: the UTF-8 bytes
  // of the text, all but A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex).
  static std::string ToUriString(const std::string& s);

  // ---- Byte buffers (convert_bytes.cc) -------------------------------------

  // The bytes of a COM byte array (tag exactly VT_ARRAY | VT_UI1, 0x2011):
  // as many as dimension 1 has elements, from the start of the array's data,
  // and never more than the data holds. Null for any other tag (a byte array
  // held by reference included) and when the bounds cannot be read (a null
  // array pointer). The array is read without locking and never changed.
  static System::Array<System::Byte> ToByteArray(VARIANT& vt);
  static System::Array<System::Byte> ToByteArray(_variant_t& vt);

  // The `length` bytes at `a`. A length of 0 reads nothing; a negative one
  // throws System::OverflowException, and a null `a` with a positive length
  // System::ArgumentNullException.
  static System::Array<System::Byte> ToByteArray(const unsigned char* a, int length);

  // The vector's bytes: ToByteArray element by element, ToByteArray2 in one
  // block move. The same result.
  static System::Array<System::Byte> ToByteArray(const std::vector<unsigned char>& v);
  static System::Array<System::Byte> ToByteArray2(const std::vector<unsigned char>& v);

  // The string's bytes unchanged, NULs included; no code page is involved.
  static System::Array<System::Byte> ToByteArray(const std::string& s);

  // The array's bytes: ToByteVector as a range copy, ToByteVector2 in one
  // block move. The same result. Throw NullReferenceException for null.
  static std::vector<unsigned char> ToByteVector(const System::Array<System::Byte>& byteArray);
  static std::vector<unsigned char> ToByteVector2(const System::Array<System::Byte>& byteArray);

  // The array's bytes unchanged, as a string; zero bytes included. Throws
  // NullReferenceException for null.
  static std::string ToString(const System::Array<System::Byte>& ByteArray);

  // The bytes that the base64 text up to the first NUL stands for, decoded by
  // the runtime's decoder (System::Convert::FromBase64String, whose rules
  // that header states). Throws System::FormatException for text it rejects.
  static System::Array<System::Byte> ToByteArrayFromBase64String(const std::string& s);
  static std::vector<unsigned char> FromBase64String(const std::string& s);

  // ---- Code pages (convert_code_pages.cc) -----------------------------------

  // ANSI or UTF-8 text up to its first NUL byte, as UTF-16. The result keeps
  // the terminating NUL that the conversion writes: "abc" gives the four
  // units 'a' 'b' 'c' NUL, and an empty text one NUL.
  static std::wstring ansi_to_utf16(const std::string& ansi);
  static std::wstring ansi_to_unicode(const std::string& ansi);
  static std::wstring utf8_to_unicode(const std::string& utf8);

  // Every unit of the UTF-16 text, embedded NULs included (each gives a zero
  // byte), as UTF-8 or ANSI; no terminator is added. Empty for empty text.
  static std::string unicode_to_utf8(const std::wstring& unicode);
  static std::string unicode_to_ansi(const std::wstring& unicode);

  // ---- Dates, nullable values and decimals (convert_dates_decimals.cc) ------

  // The value of `b`, or false when it has none.
  static bool ToBool(System::Nullable<bool> b);

  // System::DateTime::FromOADate of the date `dt` holds, whatever its
  // status; ArgumentException from there for a date it cannot represent.
  static System::DateTime ToDateTime(COleDateTime dt);
  // As ToDateTime, but without a value when the status of `dt` is not valid.
  static System::Nullable<System::DateTime> ToNullableDateTime(COleDateTime dt);

  // dt.ToOADate() with status valid; OverflowException from there for a
  // date before 0100-01-01 (but for 0001-01-01, see date_time.h). Without
  // a value: date 0.0 with status null.
  static COleDateTime ToOleDateTime(System::DateTime dt);
  static COleDateTime ToOleDateTime(System::Nullable<System::DateTime> dt);

  // System::Convert::ToDecimal and System::Convert::ToDouble: 15
  // significant digits one way, a double division the other (see
  // platform/dotnet/system_convert.h).
  static System::Decimal ToDecimal(double value);
  static double ToDouble(System::Decimal value);

  // The parts of the managed decimal whose words are the first four
  // elements of `systemDecimalBits`: coefficient bits 64 to 95 (word 2) in
  // `Hi32`, bits 0 to 63 (words 0 and 1) in `Lo64`, the scale (bits 16 to
  // 23 of word 3) and the sign byte (bits 24 to 31: 0x80 or 0). Nothing is
  // written unless all four words can be read: NullReferenceException for
  // a null array, IndexOutOfRangeException for one of fewer than four.
  static void ToDecimalComponents(unsigned long& Hi32, unsigned long long& Lo64,
                                  unsigned char& scale, unsigned char& sign,
                                  const System::Array<System::Int32>& systemDecimalBits);

  // The managed decimal as a decimal128, exactly: the same coefficient,
  // the negated scale as exponent, the same sign (a negative zero too).
  static std::decimal::decimal128 ToDecimal128(System::Decimal netdec);

  // A new managed array of the elements of `v`, in order; empty for an
  // empty vector. An element from 2^31 to 2^32 - 1 is stored as its 32-bit
  // pattern, so an unsigned word such as 0x801C0000 goes in unchanged.
  // Throws System::OverflowException, before building anything, for an
  // element outside [-2^31, 2^32) or more elements than an array holds.
  static System::Array<System::Int32> ToIntArray(const std::vector<long>& v);

  // The decimal128 as a managed decimal: ToSystemDecimalBits, then the
  // managed decimal of those words. Passes on the errors of
  // ToSystemDecimalBits (see system_decimal_bits.h) and, for a scale from
  // 29 to 255, the ArgumentException of the managed decimal.
  System::Decimal ToSystemDecimal(const std::decimal::decimal128& dec) const;
};
