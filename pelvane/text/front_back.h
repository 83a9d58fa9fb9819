// The first and the last character of a `std::string`, as new strings.
//
// Each returns a string of that one character, or an empty string when `s`
// is empty.
#pragma once

#include <string>

std::string sfront(const std::string& s);
std::string sback(const std::string& s);
