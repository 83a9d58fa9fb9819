#include "pelvane/text/replace.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "pelvane/text/substring_search.h"

namespace {

// Rewrites `s` with every non-overlapping occurrence of `match` (searched
// left to right) replaced by `with`. Since inserted text is never examined
// again, those occurrences are exactly the ones found in the original text,
// so the result is written in one forward pass over it, in place and in time
// linear in the text: a write cursor that never passes the unread text.
// When the text grows, it is first moved to the end of a buffer already
// grown to the final size. `s` is unchanged if that growth fails. One
// prepared search serves every occurrence, so the searches together stay
// linear too.
void ReplaceOccurrences(std::string& s, std::string_view match,
                        std::string_view with) {
  if (match.empty()) return;
  text_search::Finder finder(match.data(), match.size(), text_search::kSameByte,
                             text_search::kSameByte);
  auto find = [&finder](std::string_view text, std::size_t from) {
    return finder.Find(text.data(), text.size(), from);
  };
  std::size_t found = find(s, 0);
  if (found == std::string_view::npos) return;

  const std::size_t size = s.size();
  std::size_t growth = 0;
  if (with.size() > match.size()) {
    const std::string_view text(s);
    std::size_t occurrences = 0;
    for (std::size_t at = found; at != std::string_view::npos;
         at = find(text, at + match.size())) {
      ++occurrences;
    }
    const std::size_t extra = with.size() - match.size();
    if (extra > (s.max_size() - size) / occurrences) {
      throw std::length_error("replace_all: result too long");
    }
    growth = occurrences * extra;
    s.resize(size + growth);
    std::memmove(s.data() + growth, s.data(), size);
  }

  // The unread text starts `growth` bytes into the buffer; every byte
  // written lies before the next byte to read.
  char* const out = s.data();
  const std::string_view text(out + growth, size);
  std::size_t read = 0;
  std::size_t write = 0;
  for (; found != std::string_view::npos; found = find(text, read)) {
    std::memmove(out + write, text.data() + read, found - read);
    write += found - read;
    std::memcpy(out + write, with.data(), with.size());
    write += with.size();
    read = found + match.size();
  }
  std::memmove(out + write, text.data() + read, size - read);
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
