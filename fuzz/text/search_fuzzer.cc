// Replacement, case mapping and the case-insensitive searches and
// comparisons, against step-by-step references. The case table is rebuilt
// here from the pairs case_map.h documents, not taken from the library.
// Counted arrays live in blocks of exactly their bytes; every form runs
// under each SIMD target.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/support/fuzz_check.h"
#include "pelvane/platform/atl_string.h"
#include "pelvane/text/case_compare.h"
#include "pelvane/text/case_map.h"
#include "pelvane/text/case_search.h"
#include "pelvane/text/replace.h"
#include "pelvane/text/strlstr.h"

namespace {

using pelvane_fuzz::Hex;

// Builds both one-byte case tables from the documented pairs. Every byte starts as itself. Then
// A–Z, the runs 0xC0–0xD6 and 0xD8–0xDE (each paired with the byte 0x20 above it, so 0xC0 pairs
// with 0xE0) and four single pairs are mapped both ways. 0xD7 and 0xDF are left out of the runs,
// so they stay as they are.
struct CaseTables {
  unsigned char upper[256];
  unsigned char lower[256];
  CaseTables() {
    for (int b = 0; b < 256; ++b) upper[b] = lower[b] = static_cast<unsigned char>(b);
    // Each pair writes one entry in each table. A byte that is in no pair keeps the identity value
    // in both, so Upper and Lower return it unchanged.
    auto pair = [this](int u, int l) {
      upper[l] = static_cast<unsigned char>(u);
      lower[u] = static_cast<unsigned char>(l);
    };
    for (int i = 0; i < 26; ++i) pair('A' + i, 'a' + i);
    for (int u = 0xC0; u <= 0xD6; ++u) pair(u, u + 0x20);
    for (int u = 0xD8; u <= 0xDE; ++u) pair(u, u + 0x20);
    pair(0x8A, 0x9A);
    pair(0x8C, 0x9C);
    pair(0x8E, 0x9E);
    pair(0x9F, 0xFF);
  }
};
// Built once at static initialisation. Lower and Upper index it through unsigned char, so a
// negative char such as a byte of 0x80 or more lands on 128–255 rather than a negative index.
const CaseTables kCase;

char Lower(char c) { return static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]); }
char Upper(char c) { return static_cast<char>(kCase.upper[static_cast<unsigned char>(c)]); }
// Bytes are equal regardless of case when their lower forms agree. For example, 0xC0 and 0xE0 both
// lower to 0xE0.
bool Same(char a, char b) { return Lower(a) == Lower(b); }

// Allocates exactly size + 1 bytes with a NUL last, so a read past the terminator leaves the
// allocation. Embedded NULs are copied too, so any reader that stops at a NUL stops at the first
// one.
std::unique_ptr<char[]> Block(const std::string& s) {
  auto block = std::make_unique<char[]>(s.size() + 1);
  std::memcpy(block.get(), s.data(), s.size());
  block[s.size()] = '\0';
  return block;
}

// Replaces non-overlapping matches from left to right, resuming after each one. For example, "aaa"
// with "aa" replaced by "b" gives "ba". An empty match returns the text unchanged, because
// otherwise i would never advance and the loop would never end.
std::string ReplaceReference(const std::string& s, const std::string& match,
                             const std::string& with) {
  if (match.empty()) return s;
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    // compare clamps the length to what is left of s, so a partial tail never equals a longer
    // match.
    if (s.compare(i, match.size(), match) == 0) {
      out += with;
      i += match.size();
    } else {
      out += s[i++];
    }
  }
  return out;
}

// Compares the lowered bytes as signed char, so a byte of 0x80 or more sorts below ASCII: 0xE0
// against 'a' gives -1. A count of zero or less returns 0. The count must not exceed either size.
int CompareReference(const std::string& a, const std::string& b, int count) {
  for (int i = 0; i < count; ++i) {
    const auto x = static_cast<signed char>(Lower(a[i]));
    const auto y = static_cast<signed char>(Lower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// The caller guarantees that pos + what.size() is at most s.size().
bool MatchesAt(const std::string& s, std::size_t pos, const std::string& what) {
  for (std::size_t i = 0; i < what.size(); ++i) {
    if (!Same(s[pos + i], what[i])) return false;
  }
  return true;
}

// The counted find: sizes first, then every position from the offset.
int FindReference(const std::string& s, const std::string& what, std::size_t off) {
  const std::size_t n = s.size();
  // An empty needle is found at the offset itself, even at the very end. With n = 5 and off = 5
  // the result is 5, while off = 6 falls through to -1.
  if (what.empty() && off <= n) return static_cast<int>(off);
  // The size test is written as n - off only after off < n is known, so the unsigned subtraction
  // cannot wrap.
  if (off >= n || what.size() > n - off) return -1;
  for (std::size_t pos = off; pos + what.size() <= n; ++pos) {
    if (MatchesAt(s, pos, what)) return static_cast<int>(pos);
  }
  return -1;
}

std::size_t FindCaseInsensitiveReference(const std::string& s, const std::string& what,
                                         std::size_t off) {
  // Unlike the counted find, an offset at the end gives npos even for an empty needle. Below the
  // end, an empty needle matches at the offset.
  if (off >= s.size()) return std::string::npos;
  for (std::size_t pos = off; pos + what.size() <= s.size(); ++pos) {
    if (MatchesAt(s, pos, what)) return pos;
  }
  return std::string::npos;
}

// upper, makeUpper, lower, toupper and tolower are expected to follow the full table, high bytes
// included. makeLower is expected to change only A–Z. The in-place forms must also return their
// own argument.
void CheckCaseMaps(const std::string& s) {
  std::string upper_expected = s, lower_expected = s, c_lower_expected = s;
  for (char& c : upper_expected) c = Upper(c);
  for (char& c : lower_expected) c = Lower(c);
  for (char& c : c_lower_expected) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::string t = s;
  FUZZ_CHECK(&::upper(t) == &t && t == upper_expected, Hex(s));
  t = s;
  FUZZ_CHECK(&::makeUpper(t) == &t && t == upper_expected, Hex(s));
  t = s;
  FUZZ_CHECK(&::lower(t) == &t && t == lower_expected, Hex(s));
  t = s;
  FUZZ_CHECK(&::makeLower(t) == &t && t == c_lower_expected, Hex(s));
  FUZZ_CHECK(::toupper(s) == upper_expected && ::tolower(s) == lower_expected, Hex(s));
}

void CheckSearches(const std::string& s, const std::string& what, std::size_t off, char ch) {
  const auto s_block = Block(s);
  const auto what_block = Block(what);
  const int n = static_cast<int>(s.size());

  // The character form, over every count up to the size.
  for (int count : {n, n / 2, 0, -1}) {
    const char* found = ::find(s_block.get(), count, ch);
    const char* expected = nullptr;
    for (int i = 0; i < count && expected == nullptr; ++i) {
      if (Same(s[i], ch)) expected = s_block.get() + i;
    }
    FUZZ_CHECK(found == expected, Hex(s) + " count " + std::to_string(count));
  }

  // off ranges over 0 to size + 1, so off_big is never below the size. An empty needle at off_big
  // = size is still found at the size.
  const std::string::size_type off_big = off + s.size();  // beyond the size too
  for (const std::size_t o : {off, off_big}) {
    const int expected = FindReference(s, what, o);
    FUZZ_CHECK(::find(s, what_block.get(), o, what.size()) == expected,
               Hex(s) + " / " + Hex(what) + " @" + std::to_string(o));
    FUZZ_CHECK(::find(s, what, o) == expected, Hex(s) + " / " + Hex(what));
    // The overload taking only a pointer reads the needle as a C string, so its expectation uses
    // what cut at the first NUL.
    const std::string up_to_nul(what.c_str());
    FUZZ_CHECK(::find(s, what_block.get(), o) == FindReference(s, up_to_nul, o),
               Hex(s) + " / " + Hex(what));
    FUZZ_CHECK(::find_case_insensitive(s, what, o) == FindCaseInsensitiveReference(s, what, o),
               Hex(s) + " / " + Hex(what) + " @" + std::to_string(o));
  }

  // Comparisons over the shorter of the two, in exact blocks.
  const int common = static_cast<int>(std::min(s.size(), what.size()));
  // The count is the shorter length, so neither exact block is read past its bytes. A negative
  // count is expected to compare as equal.
  FUZZ_CHECK(::compare(s_block.get(), what_block.get(), common) ==
                 CompareReference(s, what, common),
             Hex(s) + " / " + Hex(what));
  FUZZ_CHECK(::compare(s_block.get(), what_block.get(), -common) == 0, Hex(s));
  // Equal only when the sizes match and every byte pair is the same regardless of case.
  bool equal_expected = s.size() == what.size();
  for (std::size_t i = 0; equal_expected && i < s.size(); ++i) equal_expected = Same(s[i], what[i]);
  FUZZ_CHECK(::equal(s, what) == equal_expected, Hex(s) + " / " + Hex(what));
  // An empty text compares ch against 'a' instead of s[0].
  FUZZ_CHECK(::lower_test(ch, s.empty() ? 'a' : s[0]) == Same(ch, s.empty() ? 'a' : s[0]),
             Hex(s));
}

void CheckReplacement(const std::string& s, const std::string& match, const std::string& with,
                      char from, char to) {
  // Byte replacement is exact and case-sensitive: only bytes equal to from change.
  std::string bytes_expected = s;
  for (char& c : bytes_expected) {
    if (c == from) c = to;
  }
  std::string t = s;
  FUZZ_CHECK(&::replace(t, from, to) == &t && t == bytes_expected, Hex(s));
  t = s;
  FUZZ_CHECK(&::replace_all(t, from, to) == &t && t == bytes_expected, Hex(s));

  const std::string expected = ReplaceReference(s, match, with);
  t = s;
  FUZZ_CHECK(&::replaceall(t, match, with) == &t && t == expected,
             Hex(s) + " / " + Hex(match) + " / " + Hex(with));
  t = s;
  FUZZ_CHECK(&::replace_all(t, match, with) == &t && t == expected, Hex(s));
  // The match or the replacement being the very string changed.
  t = s;
  ::replace_all(t, t, with);
  // Here the match argument is t itself while the function writes into t. The expectation is
  // computed from unshared copies, so a non-empty s becomes with.
  FUZZ_CHECK(t == ReplaceReference(s, s, with), Hex(s));
  t = s;
  ::replace_all(t, match, t);
  // The same check with the replacement being the string that is changed.
  FUZZ_CHECK(t == ReplaceReference(s, match, s), Hex(s));

  // The pointer overload reads both the match and the replacement as C strings, so they are
  // expected up to their first NUL.
  const std::string match_c(match.c_str()), with_c(with.c_str());
  t = s;
  const auto match_block = Block(match), with_block = Block(with);
  FUZZ_CHECK(&::replace_all(t, match_block.get(), with_block.get()) == &t &&
                 t == ReplaceReference(s, match_c, with_c),
             Hex(s));

  // The CStringA is given an explicit length, so it keeps embedded NULs. Yet the expected result
  // is built from s.c_str(), that is, the text up to its first NUL.
  const CStringA mfc(s.data(), static_cast<int>(s.size()));
  FUZZ_CHECK(::replace_all(mfc, match, with) == ReplaceReference(s.c_str(), match, with),
             Hex(s));
  // The const overload returns a new value and must leave its source as it was.
  FUZZ_CHECK(mfc == CStringA(s.data(), static_cast<int>(s.size())), Hex(s));
}

// Expects the last occurrence, with both strings cut at a NUL. An empty sub makes rfind give the
// text size, so the pointer must be at the terminator.
void CheckStrlstr(const std::string& s, const std::string& what) {
  const std::string text(s.c_str()), sub(what.c_str());
  const auto text_block = Block(text), sub_block = Block(sub);
  const char* found = ::strlstr(text_block.get(), sub_block.get());
  const std::size_t expected = text.rfind(sub);
  if (expected == std::string::npos) {
    FUZZ_CHECK(found == nullptr, Hex(text) + " / " + Hex(sub));
  } else {
    FUZZ_CHECK(found == text_block.get() + expected, Hex(text) + " / " + Hex(sub));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const char ch = provider.ConsumeIntegral<char>();
  const char to = provider.ConsumeIntegral<char>();
  const std::string s = provider.ConsumeRandomLengthString(512);
  std::string what = provider.ConsumeRandomLengthString(32);
  const std::string with = provider.ConsumeRandomLengthString(32);
  // The offset may be one past the end, which exercises both edges.
  const std::size_t off = provider.ConsumeIntegralInRange<std::size_t>(0, s.size() + 1);
  // Often search for a piece of the text in other letter case, so that
  // searches find something.
  if (provider.ConsumeBool() && !s.empty()) {
    // Takes up to 24 bytes from a random start (substr clamps the length) and flips each to upper
    // or lower case. Case-insensitive searches then usually have something to find.
    const std::size_t at = provider.ConsumeIntegralInRange<std::size_t>(0, s.size() - 1);
    what = s.substr(at, provider.ConsumeIntegralInRange<std::size_t>(0, 24));
    for (char& c : what) c = provider.ConsumeBool() ? Upper(c) : Lower(c);
  }
  // The lambda ignores its target argument: the same checks run for every target that
  // ForEachSimdTarget visits.
  pelvane_fuzz::ForEachSimdTarget([&](pelvane::simd::Target) {
    CheckCaseMaps(s);
    CheckSearches(s, what, off, ch);
    CheckReplacement(s, what, with, ch, to);
    CheckStrlstr(s, what);
  });
  return 0;
}
