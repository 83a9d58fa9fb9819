// Searching without regard to letter case.
//
// Two bytes match when the case locale's mapping (see case_map.h) makes them
// the same: `find` compares lowered bytes and `find_case_insensitive`
// upper-cased ones, which, since the code page's case pairs are one to one,
// is the same relation. NUL bytes are ordinary bytes: counted arrays end at
// their count, `std::string`s at their size; only the C-string form of `find`
// measures its text up to its first NUL.
//
// Results: the character form returns a pointer into the array or null; the
// string forms of `find` return an `int` position, -1 when absent;
// `find_case_insensitive` returns a `std::string::size_type`, npos when
// absent. Searches start at `_Off` (`offset`) and never read outside the
// strings.
//
// `find` is a global name, as is `std::find`: call it qualified (`::find`),
// or argument-dependent lookup may pick the standard algorithm.
#pragma once

#include <string>

// The first of the `_Count` bytes at `_Ptr` that matches `ch`; null when
// none, or when `_Count` is 0 or less.
const char* find(const char* _Ptr, int _Count, char ch);

// The first position p >= `_Off` at which the `_Count` bytes of `s` match the
// `_Count` bytes at `_Ptr`; -1 when none. An empty text is found at `_Off`
// when `_Off` is at most the size of `s`.
int find(const std::string& s, const char* _Ptr, std::string::size_type _Off,
         std::string::size_type _Count);
// The same for the NUL-terminated text `_Ptr`.
int find(const std::string& _Left, const char* _Ptr,
         std::string::size_type _Off);
// The same for all bytes of `_Right`, NULs included.
int find(const std::string& _Left, const std::string& _Right,
         std::string::size_type _Off);

// The first position at or after `offset` at which `what` occurs in `str`;
// npos when none. An empty `what` is found at `offset` when `offset` is below
// the size of `str`; at or beyond the size the result is npos.
std::string::size_type find_case_insensitive(const std::string& str,
                                             const std::string& what,
                                             std::string::size_type offset);
