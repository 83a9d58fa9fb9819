// The managed runtime's base64 decoding, over managed strings and over ANSI
// bytes.
//
// Internal to the library: System::Convert::FromBase64String decodes managed
// strings through it, and Convert's base64 members decode their ANSI text
// directly, without first widening it to a managed string. The results and
// the exceptions are the same either way: every character the decoder
// accepts is ASCII, which Windows-1252 widens to itself, and every other
// byte widens to a character the decoder rejects.
//
// The rules are those stated in system_convert.h: FormatException for text
// they reject, OutOfMemoryException for a result longer than an Int32.
#pragma once

#include <string_view>
#include <vector>

#include "pelvane/platform/dotnet/array.h"
#include "pelvane/platform/dotnet/types.h"

namespace System::detail {

Array<Byte> DecodeBase64ToArray(std::u16string_view text);
// `ansi` is taken as it is; the caller cuts it at its first NUL.
Array<Byte> DecodeBase64ToArray(std::string_view ansi);
std::vector<Byte> DecodeBase64ToVector(std::string_view ansi);

}  // namespace System::detail
