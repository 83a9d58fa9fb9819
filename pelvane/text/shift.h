// Copying a run of characters to another place in the same text.
//
// `shift` copies the `n` characters starting at index `pos` so that they
// start at index `pos + nshift` (toward the end for a positive `nshift`,
// toward the start for a negative one). It is a copy, not a move: characters
// of the run that the destination does not cover keep their values.
// Nothing happens when `nshift` is 0, `n` is negative, or the destination
// would start before index 0.
#pragma once

#include <string>

// Over a caller's array: copies in the order that survives an overlap and
// writes no NUL (a NUL inside the run is copied like any other byte). `n` of
// 0 changes nothing. The caller guarantees a non-negative `pos` and that both
// ranges lie inside the array.
void shift(char* p, int pos, int n, int nshift);

// Over a `std::string`: first pads `s` with spaces up to length
// `pos + nshift + n` when it is shorter (also when `n` is 0), then replaces the
// `n` characters at `pos + nshift` by the run read at `pos`. A run cut short
// by the end of the string leaves the string shorter than before; see the
// tests for the exact shapes.
// Throws std::out_of_range when `pos` (a negative one read as unsigned) lies
// beyond the end after the padding; the padding then stays.
std::string& shift(std::string& s, int pos, int n, int nshift);
