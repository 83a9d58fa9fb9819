// Equality and ordering without regard to letter case.
//
// Bytes are lowered with the case locale's mapping (see case_map.h) before
// they are compared. Counted arrays end at their count, not at a NUL: a NUL
// is compared like any other byte, and the caller guarantees that many
// readable bytes.
#pragma once

#include <string>

// True when `l` and `r` are the same byte once lowered.
bool lower_test(char l, char r);

// True when the lowered `s1` and `s2` have the same length and bytes.
bool equal(const std::string& s1, const std::string& s2);

// -1, 0 or 1: the order of the first `_Count` bytes of `_Ptr1` against those
// of `_Ptr2`, once lowered. The lowered bytes order as signed 8-bit values,
// so every byte from 0x80 up orders before 0x00-0x7F. A `_Count` of 0 or
// less gives 0 without reading either array.
int compare(const char* _Ptr1, const char* _Ptr2, int _Count);
