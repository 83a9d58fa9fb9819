// The last occurrence of a substring in a NUL-terminated text.
//
// `strlstr` returns a pointer into `_Str` at the rightmost position where
// `_SubStr` begins, overlapping occurrences included («aa» in «aaa» is found
// at index 1), or a null pointer when it does not occur. An empty `_SubStr`
// begins everywhere, last at the terminating NUL, which is what it returns.
// Both texts must be non-null and NUL-terminated; nothing past a NUL is read.
#pragma once

char* strlstr(char* _Str, const char* _SubStr);
