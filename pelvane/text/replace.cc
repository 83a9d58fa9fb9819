#include "pelvane/text/replace.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "pelvane/text/substring_search.h"

namespace {

// Rewrites `s` with every non-overlapping occurrence of `match` (searched
// left to right) replaced by `with`. Since inserted text is never examined
// again, those occurrences are exactly the ones found in the original text,
// so the result is written in one forward pass over it. A result no longer
// than the text is written in place, with a write cursor that never passes
// the unread text; a longer one is built in a new string that then takes
// the place of `s`, so `s` is unchanged if that growth fails. One prepared
// search serves every occurrence, so the searches together stay linear in
// the text too.
void ReplaceOccurrences(std::string& s, std::string_view match,
                        std::string_view with) {
  if (match.empty()) return;
  text_search::Finder finder(match.data(), match.size(), text_search::kSameByte,
                             text_search::kSameByte);
  const std::size_t size = s.size();
  // Occurrences come in batches, positions in the original text.
  constexpr std::size_t kBatch = 64;
  std::size_t found[kBatch];
  std::size_t count = finder.FindMany(s.data(), size, 0, found, kBatch);
  if (count == 0) return;

  if (with.size() > match.size()) {
    const std::string_view text(s);
    std::string result;
    result.reserve(size + size / 8 + with.size());
    std::size_t read = 0;
    for (;;) {
      for (std::size_t i = 0; i < count; ++i) {
        result.append(text, read, found[i] - read);
        result.append(with);
        read = found[i] + match.size();
      }
      if (count < kBatch) break;
      count = finder.FindMany(text.data(), size, read, found, kBatch);
    }
    result.append(text, read);
    s.swap(result);
    return;
  }

  char* const out = s.data();
  std::size_t read = 0;
  std::size_t write = 0;
  for (;;) {
    for (std::size_t i = 0; i < count; ++i) {
      std::memmove(out + write, out + read, found[i] - read);
      write += found[i] - read;
      std::memcpy(out + write, with.data(), with.size());
      write += with.size();
      read = found[i] + match.size();
    }
    if (count < kBatch) break;
    // The text from `read` on is still the original.
    count = finder.FindMany(out, size, read, found, kBatch);
  }
  std::memmove(out + write, out + read, size - read);
  s.resize(write + size - read);
}

}  // namespace

std::string& replace(std::string& s, char ch_old, char ch_new) {
  std::replace(s.begin(), s.end(), ch_old, ch_new);
  return s;
}

std::string& replace_all(std::string& s, const char cMatch, const char cNew) {
  return ::replace(s, cMatch, cNew);
}

std::string& replaceall(std::string& s, std::string sMatch, std::string sNew) {
  ReplaceOccurrences(s, sMatch, sNew);
  return s;
}

std::string& replace_all(std::string& s, const std::string& sMatch,
                         const std::string& sNew) {
  // The copies keep the texts stable even when they are `s` itself.
  return replaceall(s, sMatch, sNew);
}

std::string& replace_all(std::string& s, const char* sMatch, const char* sNew) {
  return replaceall(s, std::string(sMatch), std::string(sNew));
}

std::string replace_all(const CStringA& s, const std::string& sMatch,
                        const std::string& sNew) {
  std::string text(s.GetString());
  replace_all(text, sMatch, sNew);
  return text;
}
