#include "pelvane/text/substring_search.h"

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "pelvane/platform/simd_dispatch.h"
#include "pelvane/text/case_map.h"
#include "pelvane/text/two_way.h"
#include "tests/text/case_oracle.h"

namespace {

using pelvane::simd::AvailableTargets;
using pelvane::simd::ScopedTarget;
using text_search::Finder;
using text_search::kSameByte;
using text_search::TwoWayNeedle;

constexpr auto npos = std::string::npos;

// Every position tried in turn, every byte compared.
std::size_t NaiveFind(const std::string& text, const std::string& needle,
                      std::size_t from, bool folded) {
  const std::size_t n = text.size(), m = needle.size();
  for (std::size_t p = from; p <= n && m <= n - p; ++p) {
    std::size_t i = 0;
    while (i < m && (folded ? case_oracle::Lower(text[p + i]) ==
                                  case_oracle::Lower(needle[i])
                            : text[p + i] == needle[i])) {
      ++i;
    }
    if (i == m) return p;
  }
  return npos;
}

// Texts over a few letters make the near-matches, periods and repeats on
// which a critical factorization or a shift can go wrong.
std::string RandomText(std::mt19937& rng, std::size_t size,
                       const std::string& letters) {
  std::string s(size, ' ');
  for (char& c : s) c = letters[rng() % letters.size()];
  return s;
}

std::string NeedleFor(std::mt19937& rng, const std::string& text,
                      const std::string& letters) {
  const std::size_t m = 1 + rng() % 12;
  if (text.size() >= m && rng() % 3 != 0) {
    std::string needle = text.substr(rng() % (text.size() - m + 1), m);
    if (rng() % 4 == 0) needle[rng() % m] = letters[rng() % letters.size()];
    return needle;
  }
  // Periodic needles: a short word repeated, sometimes with one change.
  std::string word = RandomText(rng, 1 + rng() % 3, letters);
  std::string needle;
  while (needle.size() < m) needle += word;
  needle.resize(m);
  if (rng() % 2 == 0) needle[rng() % m] = letters[rng() % letters.size()];
  return needle;
}

TEST(TwoWayTest, ForwardAndBackwardAgreeWithTheNaiveSearch) {
  std::mt19937 rng(5);
  const std::string alphabets[] = {"a", "ab", "aab", "abc", "ab\0\xff"};
  for (int iter = 0; iter < 8000; ++iter) {
    const std::string& letters = alphabets[iter % 5];
    const std::string text = RandomText(rng, rng() % 60, letters);
    const std::string needle = NeedleFor(rng, text, letters);
    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    const auto* nd = reinterpret_cast<const unsigned char*>(needle.data());
    const std::size_t n = text.size(), m = needle.size();
    const TwoWayNeedle forward([nd](std::size_t i) { return nd[i]; }, m);
    const TwoWayNeedle backward(
        [nd, m](std::size_t i) { return nd[m - 1 - i]; }, m);
    for (std::size_t from = 0; from <= n + 1; ++from) {
      SCOPED_TRACE(testing::PrintToString(text) + " " +
                   testing::PrintToString(needle) + " " + std::to_string(from));
      const std::size_t expected = NaiveFind(text, needle, from, false);
      const std::size_t got =
          forward.Search([t](std::size_t i) { return t[i]; }, n, from);
      ASSERT_EQ(got == n ? npos : got, expected);
    }
    // Backwards from the end: the last occurrence.
    std::size_t last = npos;
    for (std::size_t p = NaiveFind(text, needle, 0, false); p != npos;
         p = NaiveFind(text, needle, p + 1, false)) {
      last = p;
    }
    const std::size_t got =
        backward.Search([t, n](std::size_t i) { return t[n - 1 - i]; }, n, 0);
    ASSERT_EQ(got == n ? npos : n - m - got, last)
        << testing::PrintToString(text) << " " << testing::PrintToString(needle);
  }
}

// Long texts of few letters with needles that nearly match everywhere make
// the filter give up and hand over to the two-way search midway; the
// answers must not change, for any target, folded or exact, and for a
// Finder used again from later positions.
TEST(FinderTest, AgreesWithTheNaiveSearchOnEveryTarget) {
  std::mt19937 rng(6);
  const std::string alphabets[] = {"a", "aA", "aAb", "ab", "a\xE0\xC0 "};
  for (const auto target : AvailableTargets()) {
    ScopedTarget forced(target);
    SCOPED_TRACE(pelvane::simd::Name(target));
    for (int iter = 0; iter < 600; ++iter) {
      const std::string& letters = alphabets[iter % 5];
      const bool folded = iter % 2 == 0;
      std::string text = RandomText(rng, rng() % 3000, letters);
      std::string needle;
      const std::size_t m = 1 + rng() % (iter % 3 == 0 ? 300 : 20);
      needle.assign(m, letters[0]);
      if (rng() % 2) needle[rng() % m] = letters.back();
      if (rng() % 3 == 0 && text.size() > m) {
        // Plant one occurrence somewhere in a run of the first letter.
        text.replace(rng() % (text.size() - m), m, needle);
      }
      Finder finder(needle.data(), m,
                    folded ? case_map_internal::kToLower.data() : kSameByte,
                    folded ? case_map_internal::kToUpper.data() : kSameByte);
      std::size_t from = 0;
      for (int step = 0; step < 5 && from <= text.size(); ++step) {
        const std::size_t expected = NaiveFind(text, needle, from, folded);
        ASSERT_EQ(finder.Find(text.data(), text.size(), from), expected)
            << testing::PrintToString(needle) << " from " << from << " in "
            << text.size() << " bytes";
        from = expected == npos ? text.size() + 1 : expected + 1 + rng() % 5;
      }
    }
  }
}

// FindMany gives the same occurrences as Find resumed behind each match,
// across the filter and the two-way search and across batches.
TEST(FinderTest, ManyMatchesAgreeWithRepeatedFind) {
  std::mt19937 rng(10);
  for (const auto target : AvailableTargets()) {
    ScopedTarget forced(target);
    SCOPED_TRACE(pelvane::simd::Name(target));
    for (int iter = 0; iter < 400; ++iter) {
      const std::string letters = iter % 2 ? "ab" : "a";
      const std::string text = RandomText(rng, rng() % 4000, letters);
      std::string needle(1 + rng() % (iter % 3 == 0 ? 200 : 6), 'a');
      if (rng() % 2) needle[rng() % needle.size()] = 'b';
      std::vector<std::size_t> expected;
      for (std::size_t p = NaiveFind(text, needle, 0, false); p != npos;
           p = NaiveFind(text, needle, p + needle.size(), false)) {
        expected.push_back(p);
      }
      Finder finder(needle.data(), needle.size(), kSameByte, kSameByte);
      std::vector<std::size_t> got;
      const std::size_t batch = 1 + rng() % 70;
      std::vector<std::size_t> found(batch);
      std::size_t from = 0;
      for (;;) {
        const std::size_t k =
            finder.FindMany(text.data(), text.size(), from, found.data(), batch);
        got.insert(got.end(), found.begin(),
                   found.begin() + static_cast<std::ptrdiff_t>(k));
        if (k < batch) break;
        from = got.back() + needle.size();
      }
      ASSERT_EQ(got, expected) << testing::PrintToString(needle) << " in "
                               << text.size() << " bytes, batch " << batch;
    }
  }
}

TEST(FinderTest, AdversarialRunsStayExact) {
  // A megabyte of 'a' and needles of 'a' with one 'b' in the middle: no
  // occurrence, then one planted at the very end.
  std::string text(1 << 20, 'a');
  for (const auto target : AvailableTargets()) {
    ScopedTarget forced(target);
    for (std::size_t m : {16u, 255u, 4096u}) {
      std::string needle(m, 'a');
      needle[m / 2] = 'b';
      Finder exact(needle.data(), m, kSameByte, kSameByte);
      EXPECT_EQ(exact.Find(text.data(), text.size(), 0), npos) << m;
      std::string planted = text;
      planted.replace(planted.size() - m, m, needle);
      Finder folded(needle.data(), m, case_map_internal::kToUpper.data(),
                    case_map_internal::kToLower.data());
      EXPECT_EQ(folded.Find(planted.data(), planted.size(), 0),
                planted.size() - m)
          << m;
    }
  }
}

}  // namespace
