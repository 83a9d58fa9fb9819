// Windows' code-page conversion functions, MultiByteToWideChar and
// WideCharToMultiByte, on a host without them.
//
// Two code pages: CP_ACP, the ANSI code page, which is Windows-1252 here (as
// is the explicit identifier 1252), and CP_UTF8. Wide text is UTF-16 with one
// wchar_t per code unit, as on Windows, although wchar_t is 32 bits wide on
// this host. Conversions substitute instead of failing (see charset_codec.h):
// '?' for what Windows-1252 cannot hold, U+FFFD for ill-formed UTF-8, EF BF BD
// for an unpaired surrogate.
//
// The calling forms keep Windows' contract:
//  - an input length of -1 reads up to the first NUL and converts the NUL
//    too; an input length of 0 (or below -1) fails;
//  - with an output size of 0 the call only measures: it returns the size
//    the output needs and writes nothing;
//  - otherwise it converts into the output and returns the units or bytes
//    written, or fails without writing when the output is too small.
// A failure returns 0. Only flags 0 are supported, and no default character:
// other flags, a non-null lpDefaultChar or lpUsedDefaultChar, other code
// pages, a null input, or a result longer than an int can count all fail.
// The last-error code is not kept. The functions keep no state, so they may
// run on many threads at once.
#pragma once

#include "pelvane/platform/windows_types.h"

using WCHAR = wchar_t;
using LPWSTR = WCHAR*;
using LPCWCH = const WCHAR*;
using LPCCH = const CHAR*;
using LPBOOL = BOOL*;

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);
