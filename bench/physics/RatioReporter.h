#pragma once
// Google Benchmark's console output, followed by the cost of each of our calls as a ratio to
// the raw library call it wraps, measured side by side in the same run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace Bench {

struct RatioLine {
    std::string label;
    std::string ours;  // benchmark names
    std::string raw;
    double target = 0;  // 0: no target, printed for information
};

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    explicit RatioReporter(std::vector<RatioLine> lines) : lines_(std::move(lines)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    double TimeOf(const std::string& name) const;

    std::vector<RatioLine> lines_;
    // Real time per iteration, in the runs' time unit, by benchmark function name.
    std::map<std::string, double> realTimes_;
    std::map<std::string, double> medians_;
};

}  // namespace Bench
