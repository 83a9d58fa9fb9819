// The most memory a piece of code holds at once through operator new.
//
// The report program's global operator new and delete count the bytes they
// hand out while a PeakMemory is watching (one relaxed atomic test per call
// otherwise). Only one PeakMemory at a time, on one thread.
#pragma once

#include <cstddef>

namespace pelvane_bench {

class PeakMemory {
 public:
  PeakMemory();
  ~PeakMemory();
  PeakMemory(const PeakMemory&) = delete;
  PeakMemory& operator=(const PeakMemory&) = delete;

  // The highest number of bytes held at once since construction, counting
  // only blocks allocated since then.
  std::size_t peak() const;
};

}  // namespace pelvane_bench
