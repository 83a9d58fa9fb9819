// The Windows API's basic types, with their Windows widths on every host.
//
// The system was written for 32-bit Windows, where `long` is 32 bits. Here
// `long` may be 64 bits, so the types are spelled with fixed-width integers:
// a DWORD is always 32 bits unsigned and an HRESULT 32 bits signed (with a
// 64-bit `long`, a failure code such as 0x80004005 would be positive).
//
// TRUE, FALSE, the HRESULT codes and SUCCEEDED/FAILED are macros, each defined
// only when not defined yet, as the platform's own headers do: a program's
// own `#define TRUE 1` then means the same thing and breaks nothing.
#pragma once

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using HRESULT = std::int32_t;
using UINT = unsigned int;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPDWORD = DWORD*;
using HMODULE = void*;

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

#ifndef S_OK
#define S_OK (static_cast<HRESULT>(0))
#endif
#ifndef S_FALSE
#define S_FALSE (static_cast<HRESULT>(1))
#endif
#ifndef E_FAIL
#define E_FAIL (static_cast<HRESULT>(0x80004005u))
#endif

#ifndef SUCCEEDED
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#endif
#ifndef FAILED
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#endif
