// The benchmark report.
//
// Benchmarks run in groups: the benchmarks that some ratio (see ratio.h) ties
// together form one group, and the benchmarks no ratio names form the last.
// A line announces each group as it starts; inside a group Google Benchmark
// interleaves the repetitions of every member in random order, so a subject
// and its baseline see the same moments of a shared machine. The report ends
// with the table of ratios of medians and the verdict "N of M targets met".
//
// A --benchmark_filter given on the command line runs just what it selects,
// as one group. Colour codes are written only to a terminal.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "ratio.h"

namespace {

// Keeps each benchmark's time per iteration and shows one row for it. With
// repetitions, the median stands for the benchmark (one slow repetition on a
// shared machine should not decide a ratio), and only the median is shown.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  explicit CollectingReporter(OutputOptions options) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> medians;
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times_[name] = run.GetAdjustedRealTime();
        has_median_.insert(name);
        medians.push_back(run);
      } else if (run.run_type == Run::RT_Iteration && !has_median_.count(name)) {
        times_[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(medians.empty() ? runs : medians);
  }

  // Prints the column header once, not again for every group.
  bool ReportContext(const Context& context) override {
    if (context_printed_) return true;
    context_printed_ = true;
    return ConsoleReporter::ReportContext(context);
  }

  const std::map<std::string, double>& times() const { return times_; }

 private:
  std::map<std::string, double> times_;
  std::set<std::string> has_median_;
  bool context_printed_ = false;
};

struct Group {
  std::string title;
  std::string filter;
};

std::string EscapeRegex(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

std::string AnyOf(const std::set<std::string>& names) {
  std::string alternatives;
  for (const std::string& name : names) {
    if (!alternatives.empty()) alternatives += '|';
    alternatives += EscapeRegex(name);
  }
  return "^(" + alternatives + ")$";
}

// The benchmarks tied by ratios, one group per connected set, in the order
// their first ratios were registered; then everything else.
std::vector<Group> GroupsOfRatios() {
  const auto& ratios = pelvane_bench::ratios();
  std::vector<std::size_t> parent(ratios.size());
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  auto root = [&](std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  std::map<std::string, std::size_t> ratio_of_benchmark;
  for (std::size_t i = 0; i < ratios.size(); ++i) {
    for (const std::string& name : {ratios[i].subject, ratios[i].baseline}) {
      auto [it, inserted] = ratio_of_benchmark.emplace(name, i);
      if (!inserted) parent[root(i)] = root(it->second);
    }
  }
  std::vector<Group> groups;
  std::map<std::size_t, std::size_t> group_of_root;
  std::vector<std::set<std::string>> members;
  std::vector<int> ratio_counts;
  for (std::size_t i = 0; i < ratios.size(); ++i) {
    auto [it, inserted] = group_of_root.emplace(root(i), groups.size());
    if (inserted) {
      groups.push_back({ratios[i].label, ""});
      members.emplace_back();
      ratio_counts.push_back(0);
    }
    members[it->second].insert(ratios[i].subject);
    members[it->second].insert(ratios[i].baseline);
    ++ratio_counts[it->second];
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    groups[g].filter = AnyOf(members[g]);
    if (ratio_counts[g] > 1) {
      groups[g].title += " and " + std::to_string(ratio_counts[g] - 1) + " more";
    }
  }
  std::set<std::string> all;
  for (const auto& [name, ratio] : ratio_of_benchmark) all.insert(name);
  groups.push_back({"benchmarks without a ratio", "-" + AnyOf(all)});
  return groups;
}

// A run of the whole report counts a ratio that did not run as a missed
// target; a filtered run shows only the ratios it ran.
int PrintRatios(const std::map<std::string, double>& times, bool whole_report) {
  int targets = 0;
  std::vector<std::string> missed_labels;
  std::printf("\n%-60s %10s %8s  %s\n", "ratio (library / baseline, medians)",
              "value", "target", "");
  for (const auto& r : pelvane_bench::ratios()) {
    auto s = times.find(r.subject);
    auto b = times.find(r.baseline);
    const bool has_target = r.target > 0;
    const bool ran = s != times.end() && b != times.end() && b->second > 0;
    if (!ran && !whole_report) continue;
    targets += has_target;
    if (!ran) {
      std::printf("%-60s %10s\n", r.label.c_str(), "not run");
      if (has_target) missed_labels.push_back(r.label + " (not run)");
      continue;
    }
    const double value = s->second / b->second;
    if (has_target) {
      const bool missed = value > r.target;
      if (missed) missed_labels.push_back(r.label);
      std::printf("%-60s %10.3f %8.2f  %s\n", r.label.c_str(), value, r.target,
                  missed ? "OVER TARGET" : "ok");
    } else {
      std::printf("%-60s %10.3f %8s\n", r.label.c_str(), value, "-");
    }
  }
  const int met = targets - static_cast<int>(missed_labels.size());
  std::printf("\n%d of %d targets met\n", met, targets);
  for (const std::string& label : missed_labels) {
    std::printf("  missed: %s\n", label.c_str());
  }
  return static_cast<int>(missed_labels.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter(isatty(STDOUT_FILENO)
                                  ? benchmark::ConsoleReporter::OO_ColorTabular
                                  : benchmark::ConsoleReporter::OO_Tabular);
  const std::string filter = benchmark::GetBenchmarkFilter();
  const bool whole_report = filter.empty() || filter == "." || filter == "all";
  if (whole_report) {
    const std::vector<Group> groups = GroupsOfRatios();
    for (std::size_t g = 0; g < groups.size(); ++g) {
      std::printf("\n[%zu/%zu] %s\n", g + 1, groups.size(), groups[g].title.c_str());
      std::fflush(stdout);
      benchmark::RunSpecifiedBenchmarks(&reporter, groups[g].filter);
    }
  } else {
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  benchmark::Shutdown();
  PrintRatios(reporter.times(), whole_report);
  return 0;
}
