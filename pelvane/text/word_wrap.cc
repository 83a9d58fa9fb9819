/*
 * Wraps a text into lines of whole words, measured against the limit that LineLimit derives from
 * iMaxLineLength. A null or empty text gives no lines, and a text within the limit comes back as
 * one unchanged line. Any other text is split at classic spaces, and runs of spaces collapse to
 * one.
 */
#include "pelvane/text/word_wrap.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "pelvane/text/classic_space.h"
#include "pelvane/text/line_limit.h"

std::vector<std::string> ToLines(const char* pcInput, int iMaxLineLength) {
  std::vector<std::string> lines;
  const std::string_view text =
      pcInput == nullptr ? std::string_view() : std::string_view(pcInput);
  if (text.empty()) return lines;

  const std::size_t max_length =
      word_wrap_internal::LineLimit(iMaxLineLength);
  if (text.size() <= max_length) {
    lines.emplace_back(text);
    return lines;
  }

  std::string line;  // the words taken so far, each followed by one space
  std::size_t pos = 0;
  while (true) {
    while (pos < text.size() && IsClassicSpace(text[pos])) ++pos;
    if (pos == text.size()) break;
    const std::size_t word_start = pos;
    while (pos < text.size() && !IsClassicSpace(text[pos])) ++pos;
    std::string_view word = text.substr(word_start, pos - word_start);

    // `line` already ends in a space, so this sum is the length the line would reach without the
    // new word's own space. With a limit of 5, "ab " plus "cd" gives 5, so "cd" still fits.
    if (line.size() + word.size() > max_length) {
      if (!line.empty()) lines.emplace_back(line, 0, line.size() - 1);
      // A word longer than the limit gives up its first max_length - 1 bytes as a line of their
      // own. With a limit of 5, "abcdefgh" gives "abcd", and "efgh" starts the next line.
      if (word.size() > max_length) {
        if (max_length == 0) {
          throw std::out_of_range("ToLines: a line length of 0 holds no word");
        }
        lines.emplace_back(word.substr(0, max_length - 1));
        word.remove_prefix(max_length - 1);
      }
      line.clear();
    }
    line.append(word);
    line.push_back(' ');
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}
