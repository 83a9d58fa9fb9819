// White space as the classic "C" locale's isspace sees it: space and the
// control bytes 0x09-0x0D (tab, line feed, vertical tab, form feed, carriage
// return). A fixed test, never the current locale's, so that no setlocale
// call anywhere in the program changes how text splits. Internal to text/;
// not installed.
#pragma once

constexpr bool IsClassicSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
