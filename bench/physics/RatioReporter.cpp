/*
 * Turns benchmark results into a table of cost ratios and budget checks printed after the usual
 * console output. RunWithRatios sets the flags and gives the library a reporter; the library then
 * calls ReportRuns as results arrive and Finalize at the end. ReportRuns stores times and counters
 * by name in two maps, and Finalize reads them back through TimeOf. The names in the ratio and
 * budget lines must therefore match the stored ones exactly, or the line is left out.
 */
#include "bench/physics/RatioReporter.h"

#include <time.h>

#include <cstdio>
#include <utility>

namespace Bench {
namespace {

// The function name, followed by the arguments when the benchmark has any: "Clone/100/0".
std::string NameOf(const benchmark::BenchmarkReporter::Run& run) {
    const benchmark::BenchmarkName& name = run.run_name;
    return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

double Milliseconds(const benchmark::BenchmarkReporter::Run& run) {
    // The adjusted time is per iteration in the run's own unit, and the multiplier is that unit's
    // count in a second: 2,000,000 ns / 1e9 * 1e3 = 2 ms.
    return run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the benchmark; without, its only run does.
    for (const Run& run : runs) {
        const std::string name = NameOf(run);
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            medians_[name] = Milliseconds(run);
            // Counters keep the unit the benchmark gave them, so both sides of a ratio must name
            // counters of the same unit.
            for (const auto& [counter, value] : run.counters)
                medians_[name + "." + counter] = value;
        } else if (run.run_type == Run::RT_Iteration) {
            cpuTimes_[name] = Milliseconds(run);
            for (const auto& [counter, value] : run.counters)
                cpuTimes_[name + "." + counter] = value;
        }
    }
}

double RatioReporter::TimeOf(const std::string& name) const {
    auto median = medians_.find(name);
    if (median != medians_.end()) return median->second;
    auto only = cpuTimes_.find(name);
    // Zero doubles as "no result", which is why the callers skip values that are not positive.
    return only != cpuTimes_.end() ? only->second : 0;
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nour cost / raw library cost, same run, medians of CPU time\n");
    for (const RatioLine& line : lines_) {
        const double ours = TimeOf(line.ours), raw = TimeOf(line.raw);
        // A command-line filter can leave out either side; skipping the line also keeps the
        // division from a zero.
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
        // The heading waits for the first budget that has a time, so it never stands over an empty
        // list.
        if (!headed) std::printf("\nabsolute, one core, medians of CPU time\n");
        headed = true;
        std::printf("  %-42s %8.3f ms  (budget %.1f ms: %s)\n", line.label.c_str(), ms,
                    line.budgetMs, ms <= line.budgetMs ? "met" : "MISSED");
    }
}

double ThreadMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

int RunWithRatios(int argc, char** argv, std::vector<RatioLine> lines,
                  std::vector<BudgetLine> budgets) {
    std::vector<char*> args{argv[0]};
    char repetitions[] = "--benchmark_repetitions=7";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    char minTime[] = "--benchmark_min_time=0.2";
    for (char* flag : {repetitions, interleaving, aggregates, minTime})
        args.push_back(flag);
    // The user's flags go after the defaults because the library parses in order and the later
    // value wins. argc must be at least 1.
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // Initialize has taken out the flags it knows and lowered count, so whatever remains after the
    // program name is an error, reported before anything runs.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter(std::move(lines), std::move(budgets));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace Bench
