// Windows' system-information calls, on a POSIX host.
//
// The calls keep their Windows contracts (buffer and size word in, BOOL out),
// so that code written against them reads the same on both platforms.
#pragma once

#include "pelvane/platform/windows_types.h"

// The longest computer name Windows gives (MAX_COMPUTERNAME_LENGTH); longer
// host names are cut to it, as Windows cuts its NetBIOS name.
inline constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;

// Writes the host name (at most MAX_COMPUTERNAME_LENGTH characters) and a NUL
// into `buffer`, sets `*size` to the characters written without the NUL and
// returns TRUE. When the name and its NUL do not fit `*size`, sets `*size` to
// the size needed and returns FALSE. On failure `buffer`, when it has room,
// holds an empty name.
BOOL GetComputerNameA(LPSTR buffer, LPDWORD size);

// Writes the effective user's name and a NUL into `buffer`, sets `*size` to
// the characters written including the NUL and returns TRUE. When they do not
// fit, sets `*size` to the size needed and returns FALSE.
BOOL GetUserNameA(LPSTR buffer, LPDWORD size);

// Writes the running executable's full path and a NUL into `filename` and
// returns the characters written without the NUL. A path that does not fit
// is cut to `size` - 1 characters and the call returns `size`. Returns 0 when
// the path cannot be read. Only the
// executable itself (a null module) is supported.
DWORD GetModuleFileNameA(HMODULE module, LPSTR filename, DWORD size);

// The length of a NUL-terminated text; 0 for a null pointer.
int lstrlenA(LPCSTR text);
