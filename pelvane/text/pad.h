// Padding a `std::string` to a width with a given character, in place.
//
// A string shorter than `len` gets `len` minus its length copies of `ch` at
// the front (`add_left_pad`) or the back (`add_right_pad`); a string at least
// `len` long is left as it is, never shortened. Both return a reference to
// `s`.
#pragma once

#include <string>

std::string& add_left_pad(std::string& s, unsigned int len, char ch);
std::string& add_right_pad(std::string& s, unsigned int len, char ch);
