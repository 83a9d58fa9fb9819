/*
 * Moves text between managed strings and Windows-1252 buffers through the charset codec, sizing
 * each result before filling it. A buffer from StringToHGlobalAnsi is malloc-owned and must go
 * back through FreeHGlobal.
 */
#include "pelvane/platform/dotnet/marshal.h"

#include <cstdlib>
#include <new>
#include <string>

#include "pelvane/platform/charset_codec.h"

namespace System::Runtime::InteropServices {

using pelvane::platform::Charset;

String Marshal::PtrToStringAnsi(IntPtr ptr) {
  if (ptr == IntPtr::Zero) return nullptr;
  const std::string_view ansi(static_cast<const char*>(ptr.ToPointer()));
  std::u16string text(DecodedLength(Charset::kWindows1252, ansi), u'\0');
  Decode(Charset::kWindows1252, ansi, text.data());
  return String(text);
}

IntPtr Marshal::StringToHGlobalAnsi(const String& s) {
  if (s == nullptr) return IntPtr::Zero;
  const std::u16string_view text = s.View();
  const std::size_t size = EncodedLength(Charset::kWindows1252, text);
  // One byte past the encoded length holds the terminator: "abc" encodes to 3 bytes and takes 4.
  auto* buffer = static_cast<char*>(std::malloc(size + 1));
  if (buffer == nullptr) throw std::bad_alloc();
  Encode(Charset::kWindows1252, text, buffer);
  buffer[size] = '\0';
  return IntPtr(buffer);
}

void Marshal::FreeHGlobal(IntPtr hglobal) {
  // The const_cast removes IntPtr's const. std::free of null does nothing, which covers
  // IntPtr::Zero.
  std::free(const_cast<void*>(hglobal.ToPointer()));
}

}  // namespace System::Runtime::InteropServices
