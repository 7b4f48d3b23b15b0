#include "bench/physics/RatioReporter.h"

#include <cstdio>

namespace Bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the benchmark; without, its only run does.
    for (const Run& run : runs) {
        const std::string& name = run.run_name.function_name;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            medians_[name] = run.GetAdjustedRealTime();
        else if (run.run_type == Run::RT_Iteration)
            realTimes_[name] = run.GetAdjustedRealTime();
    }
}

double RatioReporter::TimeOf(const std::string& name) const {
    auto median = medians_.find(name);
    if (median != medians_.end()) return median->second;
    auto only = realTimes_.find(name);
    return only != realTimes_.end() ? only->second : 0;
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nour cost / raw library cost, same run\n");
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
}

}  // namespace Bench
