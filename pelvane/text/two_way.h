// The two-way string search (Crochemore and Perrin), with a shift table on
// the last byte of each window: time linear in the text and the needle
// whatever their contents, with no allocation beyond the needle's copy.
//
// Bytes are compared after a fold (a 256-byte table: a case mapping, or null
// for exact bytes), and the text is read through an accessor, so the same
// search runs forwards or, over a reversed view, backwards. The fast scans
// of the callers use it when their filters stop paying. Internal; not
// installed.
#pragma once

#include <cstddef>
#include <string>

namespace text_search {

// A needle made ready for searching: its folded bytes, its critical
// factorization and its shift table.
class TwoWayNeedle {
 public:
  // `at(i)` gives byte i of the needle in search order, already folded.
  template <typename At>
  TwoWayNeedle(At at, std::size_t size) : bytes_(size, '\0') {
    for (std::size_t i = 0; i < size; ++i) bytes_[i] = static_cast<char>(at(i));
    Prepare();
  }

  std::size_t size() const { return bytes_.size(); }

  // The first position p >= from with p + size() <= n at which the needle
  // occurs in the text read by `text(i)` (folded bytes); n when none.
  template <typename Text>
  std::size_t Search(Text text, std::size_t n, std::size_t from) const;

 private:
  void Prepare();
  unsigned char Byte(std::size_t i) const {
    return static_cast<unsigned char>(bytes_[i]);
  }

  std::string bytes_;
  std::size_t suffix_ = 0;   // first byte of the right half
  std::size_t period_ = 1;   // period of the needle, or a safe shift
  bool periodic_ = false;    // the left half repeats one period on
  std::size_t shift_[256] = {};  // distance of each byte's last occurrence
                                 // before the needle's last byte to its end
};

inline void TwoWayNeedle::Prepare() {
  const std::size_t m = bytes_.size();
  // Maximal suffixes for both orders of the alphabet; the longer one of the
  // two gives a critical factorization. `start` is one before the suffix.
  auto max_suffix = [&](bool reverse, std::size_t& period) {
    std::ptrdiff_t start = -1;
    std::size_t j = 0, k = 1, p = 1;
    while (j + k < m) {
      const unsigned char a = Byte(j + k);
      const unsigned char b =
          Byte(static_cast<std::size_t>(start + static_cast<std::ptrdiff_t>(k)));
      if (reverse ? b < a : a < b) {
        j += k;
        k = 1;
        p = j - static_cast<std::size_t>(start);
      } else if (a == b) {
        if (k != p) {
          ++k;
        } else {
          j += p;
          k = 1;
        }
      } else {
        start = static_cast<std::ptrdiff_t>(j++);
        k = p = 1;
      }
    }
    period = p;
    return static_cast<std::size_t>(start + 1);
  };
  std::size_t period_lt = 1, period_gt = 1;
  const std::size_t suffix_lt = max_suffix(false, period_lt);
  const std::size_t suffix_gt = max_suffix(true, period_gt);
  if (suffix_lt >= suffix_gt) {
    suffix_ = suffix_lt;
    period_ = period_lt;
  } else {
    suffix_ = suffix_gt;
    period_ = period_gt;
  }
  periodic_ = period_ + suffix_ <= m &&
              bytes_.compare(0, suffix_, bytes_, period_, suffix_) == 0;
  if (!periodic_) period_ = (suffix_ > m - suffix_ ? suffix_ : m - suffix_) + 1;

  for (std::size_t& s : shift_) s = m;
  for (std::size_t i = 0; i + 1 < m; ++i) shift_[Byte(i)] = m - 1 - i;
  if (m > 0) shift_[Byte(m - 1)] = 0;
}

template <typename Text>
std::size_t TwoWayNeedle::Search(Text text, std::size_t n,
                                 std::size_t from) const {
  const std::size_t m = bytes_.size();
  if (m == 0) return from <= n ? from : n;
  if (n < m || from > n - m) return n;
  const std::size_t last = n - m;
  std::size_t j = from;
  if (periodic_) {
    // `memory`: how many leading bytes of the window are known to match
    // after a shift by the period.
    std::size_t memory = 0;
    while (j <= last) {
      std::size_t shift = shift_[text(j + m - 1)];
      if (shift > 0) {
        if (memory != 0 && shift < period_) shift = m - period_;
        memory = 0;
        j += shift;
        continue;
      }
      std::size_t i = suffix_ > memory ? suffix_ : memory;
      while (i < m - 1 && Byte(i) == text(i + j)) ++i;
      if (i >= m - 1) {
        std::size_t left = suffix_;  // bytes of the left half still to check
        while (left > memory && Byte(left - 1) == text(left - 1 + j)) --left;
        if (left <= memory) return j;
        j += period_;
        memory = m - period_;
      } else {
        j += i - suffix_ + 1;
        memory = 0;
      }
    }
  } else {
    while (j <= last) {
      const std::size_t shift = shift_[text(j + m - 1)];
      if (shift > 0) {
        j += shift;
        continue;
      }
      std::size_t i = suffix_;
      while (i < m - 1 && Byte(i) == text(i + j)) ++i;
      if (i >= m - 1) {
        std::size_t left = suffix_;
        while (left > 0 && Byte(left - 1) == text(left - 1 + j)) --left;
        if (left == 0) return j;
        j += period_;
      } else {
        j += i - suffix_ + 1;
      }
    }
  }
  return n;
}

}  // namespace text_search
