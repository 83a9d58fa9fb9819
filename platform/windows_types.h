// The Windows API's basic types, with their Windows widths on every host.
//
// The system was written for 32-bit Windows, where `long` is 32 bits. Here
// `long` may be 64 bits, so the types are spelled with fixed-width integers:
// a DWORD is always 32 bits unsigned and an HRESULT 32 bits signed (with a
// 64-bit `long`, a failure code such as 0x80004005 would be positive).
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

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
