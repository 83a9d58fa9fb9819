#include "text/replace.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// Rewrites `s` with every non-overlapping occurrence of `match` (searched
// left to right) replaced by `with`. Since inserted text is never examined
// again, those occurrences are exactly the ones found in the original text,
// so the result is built in one pass: in place when it does not grow, into
// one buffer of the final size when it does. Either way `s` is unchanged if
// the allocation fails.
void ReplaceOccurrences(std::string& s, std::string_view match,
                        std::string_view with) {
  if (match.empty()) return;
  const std::string_view text(s);
  std::size_t found = text.find(match);
  if (found == std::string_view::npos) return;

  if (with.size() <= match.size()) {
    // The write cursor never passes the read cursor.
    char* const data = s.data();
    std::size_t read = found;
    std::size_t write = found;
    while (found != std::string_view::npos) {
      std::memmove(data + write, data + read, found - read);
      write += found - read;
      std::memcpy(data + write, with.data(), with.size());
      write += with.size();
      read = found + match.size();
      found = text.find(match, read);
    }
    std::memmove(data + write, data + read, text.size() - read);
    s.resize(write + text.size() - read);
    return;
  }

  std::size_t occurrences = 0;
  for (std::size_t at = found; at != std::string_view::npos;
       at = text.find(match, at + match.size())) {
    ++occurrences;
  }
  std::string result;
  result.reserve(text.size() + occurrences * (with.size() - match.size()));
  std::size_t read = 0;
  for (; found != std::string_view::npos;
       found = text.find(match, read)) {
    result.append(text.substr(read, found - read));
    result.append(with);
    read = found + match.size();
  }
  result.append(text.substr(read));
  s.swap(result);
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
