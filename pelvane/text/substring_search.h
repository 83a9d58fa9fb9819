// Finding a needle in a text, by exact bytes or after a case fold, in time
// linear in both whatever their contents.
//
// A vector filter tries the positions whose first and last bytes match the
// needle's and compares those in full; that is the fast way through ordinary
// text. Texts that feed it many near-matches (runs of one byte, padded
// fields) would make it quadratic, so it keeps count of the bytes it
// compares and, once they outgrow the text it has passed, hands the rest of
// the search to the two-way search. Internal; not installed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "pelvane/text/two_way.h"

namespace text_search {

// The identity: exact bytes.
extern const unsigned char kSameByte[256];

class Finder {
 public:
  // `fold` maps each byte before comparison (a case table, or kSameByte),
  // and `partner` maps each folded byte to the other byte that folds to it
  // (the other case), or to itself; a fold is one to one on pairs, so
  // there is at most one other. Both must outlive the Finder. The needle is
  // copied, folded.
  Finder(const char* needle, std::size_t size, const unsigned char* fold,
         const unsigned char* partner);

  // The first position p >= from with p + size <= n at which the needle
  // occurs in `text`; std::string::npos when none. An empty needle is found
  // at `from` when from <= n.
  std::size_t Find(const char* text, std::size_t n, std::size_t from);

  // Up to `max` occurrences from `from` on, left to right, none overlapping
  // another (each search resumes behind the last match), into `found`;
  // returns how many. Fewer than `max` means there are no more. An empty
  // needle gives none.
  std::size_t FindMany(const char* text, std::size_t n, std::size_t from,
                       std::size_t* found, std::size_t max);

 private:
  std::size_t TwoWay(const char* text, std::size_t n, std::size_t from);

  std::string needle_;  // folded
  const unsigned char* fold_;
  bool wide_;  // the 32-byte filter, chosen once for all the calls
  // The bytes that match the needle's first and last byte.
  unsigned char first_[2] = {}, last_[2] = {};
  std::optional<TwoWayNeedle> two_way_;  // built on first need, then kept
};

}  // namespace text_search
