// Base64 text over the standard alphabet "A-Za-z0-9+/" with '=' padding.
//
// Three families, told apart by what they read and write:
//   * stream forms read an input stream from its beginning (whatever its
//     position) and append to an output stream;
//   * string forms read one string and replace the contents of another;
//   * buffer forms take a byte vector or a string and return the result.
//
// Bytes are unsigned values 0 to 255; a `char` of 128 or more is never taken
// as a negative number.
//
// Line breaks: the stream and string encoders write CR LF after every 15th
// complete four-character group (every 60 characters); a final group that
// ends in padding is never followed by one. The buffer encoder writes none.
//
// Characters outside the alphabet never cause an error by themselves.
//   * The stream and string decoders pass over every byte that is not an
//     ASCII letter, an ASCII digit, '+', '/' or '=' (line breaks, blanks,
//     bytes 128 to 255). They report by their result: true when the text ends
//     between groups or at padding, false when it ends within a group; the
//     bytes an unfinished group produced before the end stay written.
//   * The buffer decoders pass over nothing: every character, line breaks
//     included, takes its value from the alphabet, and a character outside it
//     enters the group arithmetic with the value 255 (so "====" decodes to the
//     one byte 0xFF). A text whose length is not a multiple of four, or in
//     which a group follows a group cut short by a character outside the
//     alphabet in its third or fourth place, throws std::out_of_range with
//     the text "invalid vector subscript"; nothing is returned then.
//
// A '=' that stands where a decoder takes a value (the first or second place
// of a group) enters with the value 255 as well.
//
// The caller owns every argument and every result; no state survives a call.
// The string forms behave the same when one string is both input and output.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace base64 {

// Encodes the input's bytes from its beginning to its end, appending the text
// with line breaks to `output`. Always returns true; the output stream's state
// is not examined. Leaves `input` at its end with eofbit and failbit set.
bool encode(std::istream& input, std::ostream& output);

// Decodes the input's characters from its beginning, appending the bytes to
// `output`. Returns false when the text ends within a group. Leaves `input`
// where decoding stopped.
bool decode(std::istream& input, std::ostream& output);

// Replaces `output` with the text of `input`, line breaks included. Returns
// false, and leaves `output` as it was, for an empty input.
bool encode(const std::string& input, std::string& output);

// Replaces `output` with the bytes of the text `input`. Returns true when the
// text ends between groups or at padding, false when it ends within a group.
//
// Characters that are not accepted are passed over before and between the
// characters of a group. A group needs an accepted character after its
// second and after its third character before it writes its first and second
// byte: "Zm9" gives "f" and false, "Zg=" gives "f" and false, "Zg==" gives
// "f" and true.
bool decode(const std::string& input, std::string& output);

// The text of `data`, without line breaks: 4 * ceil(size / 3) characters.
std::string encode(const std::vector<unsigned char>& data);

// The bytes of `text`; throws std::out_of_range("invalid vector subscript")
// for the texts named above.
std::vector<unsigned char> decode(const std::string& text);

// As decode(text), with the bytes in a newly allocated vector.
std::shared_ptr<std::vector<unsigned char>> decode_shared(
    const std::string& text);

}  // namespace base64
