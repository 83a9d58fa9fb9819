// URI data escaping of ANSI text in one pass over its bytes.
//
// Internal to the library: Convert::ToUriString escapes through it. The
// result is what System::Uri::EscapeDataString gives for the text widened
// through the ANSI code page (Windows-1252), and the escaped text is ASCII,
// so narrowing it back changes nothing; this skips the managed string, the
// UTF-8 buffer and the escaped managed string that chain would build.
#pragma once

#include <string>
#include <string_view>

namespace System::detail {

// `ansi` is taken as it is; the caller cuts it at its first NUL.
std::string EscapeAnsiDataString(std::string_view ansi);

}  // namespace System::detail
