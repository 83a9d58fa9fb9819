// Trimming one given character from the ends of a text.
//
// Only the character passed as `ch` is removed, never whitespace in general,
// and bytes are compared exactly (no locale, no case). Three forms:
//  - over a NUL-terminated array: in place, returning the pointer given (the
//    start of the array, never a pointer past the removed run); the array is
//    the caller's and must be NUL-terminated and non-null. These never
//    allocate. A `ch` of NUL removes nothing, since the text ends there;
//  - over a `std::string`: in place, returning a reference to the same
//    object; a NUL inside the string is an ordinary character, so a `ch` of
//    NUL removes NUL characters;
//  - `trim` over a `const char*`: a trimmed copy, the argument unchanged.
// A text made only of `ch` becomes empty.
#pragma once

#include <string>

// Removes the run of `ch` at the start of `s` by moving the rest forward.
char* ltrim(char* s, char ch);
// Removes the run of `ch` at the end of `s` by writing one NUL over it.
char* rtrim(char* s, char ch);
// `ltrim`, then `rtrim`.
char* trim(char* s, char ch);

std::string& ltrim(std::string& s, char ch);
std::string& rtrim(std::string& s, char ch);
std::string& trim(std::string& s, char ch);

// A new string: `pstr` (which must not be null) with `ch` trimmed from both
// ends.
std::string trim(const char* pstr, char ch);
