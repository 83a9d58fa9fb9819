// Blank and whitespace tests over whole texts.
//
// Each test is true when every character of the text belongs to its set and
// false at the first that does not; an empty text is true for all of them.
// The sets are fixed bytes, never the locale's:
//  - `allblanks`: space (0x20) only;
//  - `is_blank`, `IsBlankOrEmpty` and `IsNullOrWhiteSpace` over MFC's string:
//    space and horizontal tab;
//  - `IsNullOrWhiteSpace` over `std::string`: space, tab, line feed,
//    vertical tab, form feed and carriage return (a NUL is not whitespace).
// MFC's string is read up to its first NUL, as a C string.
#pragma once

#include <string>

#include "pelvane/platform/atl_string.h"

// `TheString` must be a non-null NUL-terminated text.
bool allblanks(const char* TheString);

bool is_blank(const std::string& s);
bool IsBlankOrEmpty(const std::string& s);

bool IsNullOrWhiteSpace(const std::string& value);
// Spaces and tabs only: a carriage return or line feed makes this false,
// unlike the `std::string` overload.
bool IsNullOrWhiteSpace(const CStringA& value);
