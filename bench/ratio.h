// Ratios between pairs of benchmarks, printed after the run.
//
// A target is a comparison between two benchmarks that run in the same
// process: the library's code and a peer or a hand-written baseline doing the
// same work. Timings on a shared machine move; the ratio of two neighbours in
// one run moves much less, so the report states targets as ratios.
//
//   PELVANE_RATIO("VectorIO record vs memcpy", "BM_VectorIO_Record",
//                 "BM_Memcpy_Record", 1.5);
//
// prints the time of the first divided by the time of the second, and marks
// it when it is above the target (a target of 0 only reports).
#pragma once

#include <string>
#include <vector>

namespace pelvane_bench {

struct Ratio {
  std::string label;
  std::string subject;   // benchmark run name of the library's code
  std::string baseline;  // benchmark run name of the peer or baseline
  double target;         // highest acceptable subject/baseline, 0 = report only
};

std::vector<Ratio>& ratios();

struct RatioRegistrar {
  RatioRegistrar(std::string label, std::string subject, std::string baseline,
                 double target) {
    ratios().push_back({std::move(label), std::move(subject),
                        std::move(baseline), target});
  }
};

}  // namespace pelvane_bench

#define PELVANE_RATIO_CAT2(a, b) a##b
#define PELVANE_RATIO_CAT(a, b) PELVANE_RATIO_CAT2(a, b)
#define PELVANE_RATIO(label, subject, baseline, target)   \
  static ::pelvane_bench::RatioRegistrar PELVANE_RATIO_CAT( \
      pelvane_ratio_, __LINE__)(label, subject, baseline, target)
