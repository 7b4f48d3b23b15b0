#pragma once
// Google Benchmark's console output, followed by the cost of each of our calls as a ratio to
// the raw library call it wraps, measured side by side in the same run, and by the absolute
// times that have a budget of their own.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace Bench {

// Names a benchmark ("Benchmark", or "Benchmark/1000/0" with its arguments), or a counter of it
// as "Benchmark.counter" (for a benchmark that times both sides itself, interleaved within each
// iteration).
struct RatioLine {
    std::string label;
    std::string ours;
    std::string raw;
    double target = 0;  // 0: no target, printed for information
};

struct BudgetLine {
    std::string label;
    std::string name;  // benchmark name
    double budgetMs = 0;
};

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    explicit RatioReporter(std::vector<RatioLine> lines, std::vector<BudgetLine> budgets = {})
        : lines_(std::move(lines)), budgets_(std::move(budgets)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    // Milliseconds of CPU time per iteration (the median with repetitions); 0 when not run.
    double TimeOf(const std::string& name) const;

    std::vector<RatioLine> lines_;
    std::vector<BudgetLine> budgets_;
    // By benchmark name with its arguments; medians win over single runs. CPU time, not wall time:
    // the machine may be shared, and the code measured runs on one thread.
    std::map<std::string, double> cpuTimes_;
    std::map<std::string, double> medians_;
};

// CPU time of the calling thread: for benchmarks that time ours and raw themselves, one after
// the other within each iteration, so that both share every moment of the machine.
double ThreadMilliseconds();

// The whole of a benchmark program's main: ours and raw as seven repetitions in shuffled
// order (a slow moment of the machine falls on both alike), medians reported, then the
// ratios and budgets. Flags on the command line override these defaults.
int RunWithRatios(int argc, char** argv, std::vector<RatioLine> lines,
                  std::vector<BudgetLine> budgets = {});

}  // namespace Bench
