// Replacing bytes and substrings, comparing bytes exactly (no case folding).
//
// Substring replacement works left to right on non-overlapping occurrences,
// and text that a replacement inserted is never examined again: replacing
// «aa» by «b» in «aaa» gives «ba», and «b» by «bb» in «abc» gives «abbc».
// An empty match text leaves the string unchanged (it would otherwise match
// everywhere, forever). The work is linear in the size of the text.
// In-place forms return a reference to `s`. MFC's string is read up to its
// first NUL; NUL-terminated arguments must not be null.
//
// `replace` is a global name, as is `std::replace`: call it qualified.
#pragma once

#include <string>

#include "pelvane/platform/atl_string.h"

// Every byte equal to `ch_old` becomes `ch_new`; the size does not change.
std::string& replace(std::string& s, char ch_old, char ch_new);
std::string& replace_all(std::string& s, const char cMatch, const char cNew);

// Every occurrence of `sMatch` becomes `sNew`.
std::string& replaceall(std::string& s, std::string sMatch, std::string sNew);
std::string& replace_all(std::string& s, const std::string& sMatch,
                         const std::string& sNew);
std::string& replace_all(std::string& s, const char* sMatch, const char* sNew);

// A new string: the text of `s` with every `sMatch` replaced; `s` unchanged.
std::string replace_all(const CStringA& s, const std::string& sMatch,
                        const std::string& sNew);
