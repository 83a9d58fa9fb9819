// Facts of the running system: the computer's name, the user's name and the
// current local time.
//
// Names are narrow texts in the system's ANSI code page. Each function is a
// thin layer over one platform call and keeps no state, so any thread may
// call it. A failing call gives an empty name, or a zeroed `tm` for a clock
// that cannot be converted to local time; nothing throws.
#pragma once

#include <ctime>
#include <string>

// The computer's name, at most 15 characters.
std::string getComputerName();

// The name of the user on whose behalf the calling thread runs, at most 99
// characters; a longer name gives an empty string.
std::string getUserName();

// The current local time under the process's time zone and daylight-saving
// rules: month 0 to 11, years since 1900. A copy, so later conversions on any
// thread leave it alone.
std::tm getCurrentTM();
