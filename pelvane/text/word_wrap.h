// Wrapping a NUL-terminated text into lines of a maximum length.
//
// A text that fits is returned whole, as one line, untouched. A longer text
// is read word by word, a word being a run of bytes other than white space,
// and white space being exactly the classic locale's: space and 0x09-0x0D.
// Every other byte, 0x80-0xFF included, belongs to words. Line breaks and runs
// of white space are not kept: the words of a line are joined by one space.
#pragma once

#include <string>
#include <vector>

// The lines of `pcInput` (null reads as the empty text, which has no lines)
// for a maximum length of `iMaxLineLength` characters; a negative length
// lets any text through as one line, however long.
//
// A word joins the current line while the line's words, one space between
// each and the new word fit the length. A word longer than the length is cut
// once: its first iMaxLineLength - 1 characters make a line of their own and
// the rest, however long, begins the next line. Every line but the last is
// given without the space that followed its last word; the last line keeps
// it, so it may hold one character more than the length.
//
// With a length of 0 no part of a word fits at all: a text that holds a word
// throws std::out_of_range.
std::vector<std::string> ToLines(const char* pcInput, int iMaxLineLength);
