// The benchmark report: Google Benchmark's console output, then one line per
// registered ratio (see ratio.h).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "ratio.h"

namespace {

// Passes every run to the console reporter and keeps its time per
// iteration. With repetitions, the median stands for the benchmark: one slow
// repetition on a shared machine should not decide a ratio.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times_[name] = run.GetAdjustedRealTime();
        has_median_[name] = true;
      } else if (run.run_type == Run::RT_Iteration && !has_median_[name]) {
        times_[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  const std::map<std::string, double>& times() const { return times_; }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, bool> has_median_;
};

int PrintRatios(const std::map<std::string, double>& times) {
  int over = 0;
  std::printf("\n%-56s %10s %8s  %s\n", "ratio (library / baseline)", "value",
              "target", "");
  for (const auto& r : pelvane_bench::ratios()) {
    auto s = times.find(r.subject);
    auto b = times.find(r.baseline);
    if (s == times.end() || b == times.end() || b->second <= 0) {
      std::printf("%-56s %10s\n", r.label.c_str(), "not run");
      continue;
    }
    const double value = s->second / b->second;
    const bool missed = r.target > 0 && value > r.target;
    over += missed;
    if (r.target > 0) {
      std::printf("%-56s %10.3f %8.2f  %s\n", r.label.c_str(), value, r.target,
                  missed ? "OVER TARGET" : "ok");
    } else {
      std::printf("%-56s %10.3f %8s\n", r.label.c_str(), value, "-");
    }
  }
  return over;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const int over = PrintRatios(reporter.times());
  if (over > 0) std::printf("\n%d ratio(s) over target\n", over);
  return 0;
}
