/*
 * Converts managed strings to narrow ANSI strings through a global-memory buffer that HGlobalAnsi
 * frees when its scope ends, and converts ANSI text back to managed strings with
 * Marshal::PtrToStringAnsi. ToStringVector and ToSystemStringList apply the single-string
 * conversions element by element, and ToUriString escapes the ANSI bytes directly.
 */
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "pelvane/convert/convert.h"
#include "pelvane/platform/dotnet/marshal.h"
#include "pelvane/platform/dotnet/string_builder.h"
#include "pelvane/platform/dotnet/uri_ansi.h"

using System::Runtime::InteropServices::Marshal;

namespace {

// An ANSI buffer from Marshal::StringToHGlobalAnsi, released on every path
// out of the scope, an exception's included.
class HGlobalAnsi {
 public:
  explicit HGlobalAnsi(const System::String& s) : buffer_(Marshal::StringToHGlobalAnsi(s)) {}
  ~HGlobalAnsi() { Marshal::FreeHGlobal(buffer_); }
  // Copying is deleted because two copies would free the same buffer twice.
  HGlobalAnsi(const HGlobalAnsi&) = delete;
  HGlobalAnsi& operator=(const HGlobalAnsi&) = delete;

  // Null for a null string.
  const char* get() const { return static_cast<const char*>(buffer_.ToPointer()); }

 private:
  System::IntPtr buffer_;
};

}  // namespace

std::string Convert::ToString(const System::String& str) {
  std::string result;
  // A null string returns an empty result before any buffer is allocated.
  if (str == nullptr) return result;
  const HGlobalAnsi ansi(str);
  result.assign(ansi.get());
  return result;
}

CAtlStringA Convert::ToCString(const System::String& str) {
  CAtlStringA result(ATL::CAtlStringMgr::GetInstance());
  const HGlobalAnsi ansi(str);
  // A null string gives a null buffer, so the length is 0 and the result is empty instead of
  // strlen reading a null pointer.
  const int length = ansi.get() == nullptr ? 0 : static_cast<int>(std::strlen(ansi.get()));
  result.SetString(ansi.get(), length);
  return result;
}

std::vector<std::string> Convert::ToStringVector(const System::Array<System::String>& Strings) {
  // The vector is sized up front and filled through ToString, so a null element becomes an empty
  // string.
  std::vector<std::string> result(static_cast<std::size_t>(Strings.Length()));
  for (std::size_t i = 0; i < result.size(); ++i) {
    result[i] = ToString(Strings[static_cast<System::Int32>(i)]);
  }
  return result;
}

System::String Convert::ToSystemString(const char* strAnsi) {
  return Marshal::PtrToStringAnsi(System::IntPtr(strAnsi));
}

System::String Convert::ToSystemString(const CAtlStringA& s) {
  return Marshal::PtrToStringAnsi(System::IntPtr(s.GetString()));
}

System::String Convert::ToSystemString(const std::string& s) {
  return Marshal::PtrToStringAnsi(System::IntPtr(s.c_str()));
}

System::String Convert::ToSystemString(char ch) {
  System::Text::StringBuilder builder;
  builder.Append(static_cast<std::int8_t>(ch));
  return builder.ToString();
}

System::Collections::Generic::List<System::String> Convert::ToSystemStringList(
    std::list<std::string> l) {
  auto result = System::Collections::Generic::List<System::String>::New();
  for (const std::string& s : l) result.Add(ToSystemString(s));
  return result;
}

// In one pass over the ANSI bytes, with the result of the chain through the
// managed string and back (see uri_ansi.h).
std::string Convert::ToUriString(const std::string& s) {
  // The view is built from c_str(), so it ends at the first NUL byte, and any bytes after an
  // embedded NUL are not escaped.
  return System::detail::EscapeAnsiDataString(std::string_view(s.c_str()));
}
