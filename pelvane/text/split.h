// Cutting a std::string into fields at a delimiter, in one call.
//
// The text is taken by its size, so NUL bytes are ordinary characters and the
// delimiter may be any byte, NUL and 0x80-0xFF included.
#pragma once

#include <string>
#include <vector>

// The fields of `s` between occurrences of `delimiter`, in text order. Every
// delimiter closes a field, empty or not, and opens the next, except one at
// the very end, which opens nothing: "a,,b" gives "a", "", "b"; ",a" gives "",
// "a"; "a," gives only "a"; "," gives one empty field; "" gives no fields.
std::vector<std::string> split(const std::string& s, char delimiter);
