// The tokenizers, split and ToLines against step-by-step readings of their
// rules. The first byte picks the separator and the line length; the rest is
// the text, copied into a block of exactly its bytes and a NUL so that any
// read past the terminator is caught.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "pelvane/text/split.h"
#include "pelvane/text/tokenize.h"
#include "pelvane/text/word_wrap.h"

namespace {

using pelvane_fuzz::Hex;

struct Step {
  std::string word;
  int position;
  bool operator==(const Step&) const = default;
};

// Delimited fields: the separator that closed the previous field is stepped
// over, unless it is the last character; a leading separator closes an empty
// first field and moves to 1; a second separator closes an empty field.
Step NextField(const std::string& t, int to, char sep) {
  const int len = static_cast<int>(t.size());
  if (to < 0 || to >= len) return {"", to};
  int p = to;
  if (t[p] == sep) {
    if (p + 1 == len) return {"", to};
    if (p == 0) return {"", 1};
    ++p;
    if (t[p] == sep) return {"", p};
  }
  const int start = p;
  ++p;  // the first character is never the separator here
  while (p < len && t[p] != sep) ++p;
  return {t.substr(start, p - start), p};
}

// Words: separators before the word are skipped; the run after it comes
// with it.
Step NextWord(const std::string& t, int to, char sep) {
  const int len = static_cast<int>(t.size());
  if (to < 0 || to >= len) return {"", to};
  int p = to;
  while (p < len && t[p] == sep) ++p;
  const int start = p;
  while (p < len && t[p] != sep) ++p;
  while (p < len && t[p] == sep) ++p;
  return {t.substr(start, p - start), p};
}

// The word that ends at `to` (the last one from the length), read backwards.
Step PrevWord(const std::string& t, int to, char sep) {
  const int len = static_cast<int>(t.size());
  if (to <= 0 || to > len) return {"", to};
  int e = to == len ? len - 1 : to;
  while (e >= 0 && t[e] == sep) --e;
  if (e < 0) return {"", 0};
  int b = e;
  while (b >= 0 && t[b] != sep) --b;
  return {t.substr(b + 1, e - b), b < 0 ? 0 : b};
}

std::vector<std::string> SplitReference(const std::string& s, char d) {
  std::vector<std::string> fields;
  std::string field;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == d) {
      fields.push_back(field);
      field.clear();
    } else {
      field += s[i];
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct Lines {
  std::vector<std::string> lines;
  bool thrown = false;
  bool operator==(const Lines&) const = default;
};

Lines ToLinesReference(const std::string& text, int max) {
  Lines out;
  if (text.empty()) return out;
  const std::size_t limit = static_cast<unsigned>(max);
  if (text.size() <= limit) {
    out.lines.push_back(text);
    return out;
  }
  std::vector<std::string> words;
  std::string word;
  for (const char c : text + ' ') {
    if (IsSpace(c)) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  std::vector<std::string> line;  // words of the current line
  std::size_t used = 0;           // their characters, one space after each
  for (std::string w : words) {
    if (used + w.size() > limit) {
      if (!line.empty()) {
        std::string joined;
        for (const auto& x : line) joined += (joined.empty() ? "" : " ") + x;
        out.lines.push_back(joined);
      }
      if (w.size() > limit) {
        if (limit == 0) {
          out.lines.clear();
          out.thrown = true;
          return out;
        }
        out.lines.push_back(w.substr(0, limit - 1));
        w = w.substr(limit - 1);
      }
      line.clear();
      used = 0;
    }
    line.push_back(w);
    used += w.size() + 1;
  }
  if (!line.empty()) {
    std::string joined;
    for (const auto& x : line) joined += x + " ";
    out.lines.push_back(joined);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const char sep = static_cast<char>(data[0]);
  const int max = static_cast<signed char>(data[1]);
  const std::string raw(reinterpret_cast<const char*>(data + 2), size - 2);
  const auto block = std::make_unique<char[]>(raw.size() + 1);
  std::memcpy(block.get(), raw.data(), raw.size());
  block[raw.size()] = '\0';
  const std::string text(block.get());  // up to the first NUL
  const int len = static_cast<int>(text.size());

  // Field by field and word by word through the whole text, from the start
  // and from every position.
  for (const bool words : {false, true}) {
    int pos = 0;
    for (int calls = 0; calls <= len + 1; ++calls) {
      const Step expected = words ? NextWord(text, pos, sep) : NextField(text, pos, sep);
      int got_pos = pos;
      const std::string got = GoToNextWord(block.get(), got_pos, sep, words);
      FUZZ_CHECK((Step{got, got_pos} == expected), Hex(raw) + " at " + std::to_string(pos));
      if (got_pos == pos) break;
      pos = got_pos;
    }
  }
  for (int start = -1; start <= len + 1; ++start) {
    for (const bool words : {false, true}) {
      int pos = start;
      const std::string got = GoToNextWord(block.get(), pos, sep, words);
      const Step expected = words ? NextWord(text, start, sep) : NextField(text, start, sep);
      FUZZ_CHECK((Step{got, pos} == expected), Hex(raw) + " from " + std::to_string(start));
    }
    int pos = start;
    const std::string got = GoToPrevWord(block.get(), pos, sep);
    FUZZ_CHECK((Step{got, pos} == PrevWord(text, start, sep)),
               Hex(raw) + " back from " + std::to_string(start));
  }
  for (const int far : {INT_MIN, INT_MAX}) {
    int pos = far;
    FUZZ_CHECK(GoToNextWord(block.get(), pos, sep, false).empty() && pos == far, Hex(raw));
    FUZZ_CHECK(GoToPrevWord(block.get(), pos, sep).empty() && pos == far, Hex(raw));
  }

  FUZZ_CHECK(split(raw, sep) == SplitReference(raw, sep), Hex(raw));

  FUZZ_CHECK(ToLines(nullptr, max).empty(), "ToLines(null)");
  for (const int limit : {max, max & 0x3F, -1, 0}) {
    Lines got;
    try {
      got.lines = ToLines(block.get(), limit);
    } catch (const std::out_of_range&) {
      got.thrown = true;
    }
    FUZZ_CHECK(got == ToLinesReference(text, limit), Hex(raw) + " length " + std::to_string(limit));
  }
  return 0;
}
