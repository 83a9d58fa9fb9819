// Field-by-field and word-by-word reading of a NUL-terminated text.
//
// The caller holds the position: a 0-based index into the text that each call
// reads on entry and writes back, so reading a whole text is a loop of calls
// that hand the position on. The text ends at its first NUL and is measured
// anew on every call; nothing else is kept between calls. Characters are
// compared by value alone (no locale, no case folding), so any byte, 0x80-0xFF
// included, can be the separator.
//
// Positions outside the text give the empty text and are left unchanged.
// `vcInput` must point at a NUL-terminated text; it is never null-checked.
//
// Telling a position past the end from one inside the text means reading the
// text up to that position, so each call costs time in proportion to the
// position: reading a long text field by field is quadratic. `split`
// (text/split.h) cuts a whole std::string in one pass.
#pragma once

#include <string>

// Reads forwards from `To` up to the next `cSeparatore`.
//
// With `bIncludeCharSep` false the calls read delimited fields: the separator
// that ended the previous field is stepped over and a separator right behind
// it gives an empty field ("a,b,,c" reads "a", "b", "", "c"). The position is
// left on the separator that ended the field, or at the end; a final
// separator is never stepped over, so on "a," every call after the first
// returns "" with the position on the ','.
//
// With `bIncludeCharSep` true the calls read words: separators before a word
// are skipped, the run of separators after it is returned with it and the
// position moves past that run ("ab  cd" reads "ab  ", then "cd").
//
// A negative position, or one at or past the end, gives "" and leaves `To`
// unchanged.
std::string GoToNextWord(const char* vcInput, int& To, char cSeparatore,
                         bool bIncludeCharSep);

// Reads backwards the word that ends at `To` (or, when `To` is the length of
// the text, the last word), skipping separators behind it. The position is
// left on the separator before the word, or at 0. A run of separators never
// gives an empty word, and separators are never returned.
//
// A position of 0 or less, or past the end of the text, gives "" and leaves
// `To` unchanged.
std::string GoToPrevWord(const char* vcInput, int& To, char cSeparatore);
