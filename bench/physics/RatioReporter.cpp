#include "bench/physics/RatioReporter.h"

#include <cstdio>

namespace Bench {
namespace {

double Milliseconds(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the benchmark; without, its only run does.
    for (const Run& run : runs) {
        const std::string& name = run.run_name.function_name;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            medians_[name] = Milliseconds(run);
        else if (run.run_type == Run::RT_Iteration)
            cpuTimes_[name] = Milliseconds(run);
    }
}

double RatioReporter::TimeOf(const std::string& name) const {
    auto median = medians_.find(name);
    if (median != medians_.end()) return median->second;
    auto only = cpuTimes_.find(name);
    return only != cpuTimes_.end() ? only->second : 0;
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nour cost / raw library cost, same run, medians of CPU time\n");
    for (const RatioLine& line : lines_) {
        const double ours = TimeOf(line.ours), raw = TimeOf(line.raw);
        if (ours <= 0 || raw <= 0) continue;
        const double ratio = ours / raw;
        if (line.target > 0) {
            std::printf("  %-42s %6.3f  (target <= %.2f: %s)\n", line.label.c_str(), ratio,
                        line.target, ratio <= line.target ? "met" : "MISSED");
        } else {
            std::printf("  %-42s %6.3f\n", line.label.c_str(), ratio);
        }
    }
    bool headed = false;
    for (const BudgetLine& line : budgets_) {
        const double ms = TimeOf(line.name);
        if (ms <= 0) continue;
        if (!headed) std::printf("\nabsolute, one core, medians of CPU time\n");
        headed = true;
        std::printf("  %-42s %8.3f ms  (budget %.1f ms: %s)\n", line.label.c_str(), ms,
                    line.budgetMs, ms <= line.budgetMs ? "met" : "MISSED");
    }
}

}  // namespace Bench
