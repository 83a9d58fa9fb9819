// Compact string lists and compact pair lists: a list of strings, or of key
// and value pairs, carried in one character buffer.
//
// Layout: one count byte N, read as a signed 8-bit number, then N strings (a
// pair list: 2N strings, key and value alternately), each made of its bytes
// followed by one 0x00. Nothing else: no lengths, no final terminator. So
// ["ab", ""] is 02 61 62 00 00, the pair list [("k", "v")] is 01 6B 00 76 00
// and the empty list is the single byte 00.
//
// The format carries at most 127 entries and no string holding a 0x00 byte.
// The writers refuse any other list rather than produce a buffer that reads
// back as a different one: more than 127 entries throw std::length_error, a
// 0x00 inside a string throws std::invalid_argument.
//
// The readers have no length argument and trust the count byte: the buffer
// must hold as many 0x00-terminated strings as it announces. A count of 0 or
// less (bytes 0x80-0xFF) reads as an empty list. No byte after the last 0x00
// that the count asks for is read.
#pragma once

#include <list>
#include <string>
#include <utility>

// The compact string list of `lstInput`, its size exactly the encoding's; its
// data() is a valid input of CharArrayToListString.
std::string ListStringToCharArray(std::list<std::string> lstInput);

// The strings of the compact string list at `pcInput` (not null), in order.
std::list<std::string> CharArrayToListString(const char* pcInput);

// The compact pair list of `lstInput`, its size exactly the encoding's; its
// data() is a valid input of CharArrayToListPairString.
std::string ListPairStringToCharArray(
    std::list<std::pair<std::string, std::string>> lstInput);

// The pairs of the compact pair list at `pcInput` (not null), in order.
std::list<std::pair<std::string, std::string>> CharArrayToListPairString(
    const char* pcInput);
