// Load benchmark of the product server: a separate process that drives it over loopback with
// kept-alive connections, bounded in requests and time, and reports requests per second,
// median, 99th and 99.9th-percentile and worst latency and errors for the project record
// request and a 100 kB creative file, with 8 clients and with 64. The same load against bare
// cpp-httplib answering fixed bytes is the floor; "cost_ratio" is the floor's throughput over
// ours.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "bench/product-server/ChildServer.h"

namespace ProductServerBench {
namespace {

using Clock = std::chrono::steady_clock;

// Bounds of each run: whichever comes first.
constexpr int kRequestsPerRun = 20000;
constexpr auto kTimeLimit = std::chrono::seconds(10);
constexpr int kClients = 8;
// Many kept-alive clients at once: more than a thread per connection can serve.
constexpr int kManyClients = 64;
constexpr size_t kFileBytes = 100 * 1024;

const std::string kRecordForm = "ProjectId=1001&Signature=a9f3c2e1d4b5&Version=1.0&Platform=Google";

struct Request {
    bool post;
    std::string path;
    size_t expectedBytes;  // 0: any non-empty body
};

struct LoadResult {
    double requestsPerSecond = 0;
    double medianMicros = 0;
    double p99Micros = 0;
    double p999Micros = 0;
    double worstMicros = 0;
    int errors = 0;
    int completed = 0;
};

bool Succeeded(const httplib::Result& result, const Request& request) {
    if (!result || result->status != 200) return false;
    return request.expectedBytes ? result->body.size() == request.expectedBytes
                                 : !result->body.empty();
}

// One connection's share of the run; stops when the shared budget or the time is used up.
void Drive(int port, const Request& request, std::atomic<int>& budget, Clock::time_point end,
           std::vector<double>& latencies, int& errors) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    while (budget.fetch_sub(1) > 0 && Clock::now() < end) {
        const auto start = Clock::now();
        auto result = request.post ? client.Post(request.path.c_str(), kRecordForm,
                                                 "application/x-www-form-urlencoded")
                                   : client.Get(request.path.c_str());
        latencies.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (!Succeeded(result, request)) ++errors;
    }
}

double Percentile(std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    const size_t index = std::min(sorted.size() - 1, static_cast<size_t>(fraction * sorted.size()));
    return sorted[index];
}

LoadResult RunLoad(int port, const Request& request, int clients = kClients) {
    std::atomic<int> budget{kRequestsPerRun};
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::vector<int> errors(static_cast<size_t>(clients), 0);
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back(Drive, port, std::cref(request), std::ref(budget), start + kTimeLimit,
                             std::ref(latencies[i]), std::ref(errors[i]));
    }
    for (auto& thread : threads)
        thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    LoadResult result;
    for (int i = 0; i < clients; ++i) {
        all.insert(all.end(), latencies[i].begin(), latencies[i].end());
        result.errors += errors[i];
    }
    std::sort(all.begin(), all.end());
    result.completed = static_cast<int>(all.size());
    result.requestsPerSecond = all.size() / seconds;
    result.medianMicros = Percentile(all, 0.5);
    result.p99Micros = Percentile(all, 0.99);
    result.p999Micros = Percentile(all, 0.999);
    result.worstMicros = all.empty() ? 0 : all.back();
    return result;
}

// The two servers, started once for all runs.
struct Servers {
    std::filesystem::path folder;
    std::unique_ptr<ChildServer> product;
    std::unique_ptr<ChildServer> bare;
};

Servers& StartServers() {
    static Servers servers = [] {
        Servers started;
        started.folder = std::filesystem::temp_directory_path() /
                         ("product-server-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(started.folder);
        std::filesystem::create_directories(started.folder / "files" / "bench");
        const std::string db = (started.folder / "demo.db").string();
        const std::string files = (started.folder / "files").string();
        RunToCompletion(PRODUCT_SERVER_BINARY, {"seed", "--db", db, "--files", files});
        std::ofstream(started.folder / "files" / "bench" / "blob_100k.bin", std::ios::binary)
            << std::string(kFileBytes, 'b');
        started.product = std::make_unique<ChildServer>(
            PRODUCT_SERVER_BINARY,
            std::vector<std::string>{"serve", "--db", db, "--files", files, "--quiet"});
        started.bare =
            std::make_unique<ChildServer>(BARE_HTTP_SERVER_BINARY, std::vector<std::string>{});
        return started;
    }();
    return servers;
}

void StopServers() {
    Servers& servers = StartServers();
    servers.product.reset();
    servers.bare.reset();
    std::filesystem::remove_all(servers.folder);
}

// Throughput of the bare server per request kind, filled by the floor runs that go first.
double bareRecordRate = 0;
double bareFileRate = 0;
double bareManyRecordRate = 0;

void Report(benchmark::State& state, const LoadResult& result, double floorRate) {
    state.counters["requests_per_second"] = result.requestsPerSecond;
    state.counters["median_us"] = result.medianMicros;
    state.counters["p99_us"] = result.p99Micros;
    state.counters["p99.9_us"] = result.p999Micros;
    state.counters["worst_us"] = result.worstMicros;
    state.counters["errors"] = result.errors;
    state.counters["requests"] = result.completed;
    if (floorRate > 0) state.counters["cost_ratio"] = floorRate / result.requestsPerSecond;
    if (StartServers().product->Port() == 0) state.SkipWithError("product server did not start");
}

void BareRecord(benchmark::State& state) {
    LoadResult result;
    for (auto _ : state)
        result = RunLoad(StartServers().bare->Port(), {true, "/record", 0});
    bareRecordRate = result.requestsPerSecond;
    Report(state, result, 0);
}

void BareFile(benchmark::State& state) {
    LoadResult result;
    for (auto _ : state)
        result = RunLoad(StartServers().bare->Port(), {false, "/file", kFileBytes});
    bareFileRate = result.requestsPerSecond;
    Report(state, result, 0);
}

void BareRecordManyClients(benchmark::State& state) {
    LoadResult result;
    for (auto _ : state)
        result = RunLoad(StartServers().bare->Port(), {true, "/record", 0}, kManyClients);
    bareManyRecordRate = result.requestsPerSecond;
    Report(state, result, 0);
}

void FetchProjectManyClients(benchmark::State& state) {
    LoadResult result;
    for (auto _ : state) {
        result = RunLoad(StartServers().product->Port(), {true, "/vrenn/fetchproject.php", 0},
                         kManyClients);
    }
    Report(state, result, bareManyRecordRate);
}

void FetchProject(benchmark::State& state) {
    LoadResult result;
    for (auto _ : state) {
        result = RunLoad(StartServers().product->Port(), {true, "/vrenn/fetchproject.php", 0});
    }
    Report(state, result, bareRecordRate);
}

void CreativeFile100k(benchmark::State& state) {
    LoadResult result;
    for (auto _ : state) {
        result = RunLoad(StartServers().product->Port(),
                         {false, "/zelvoads/ads/bench/blob_100k.bin", kFileBytes});
    }
    Report(state, result, bareFileRate);
}

}  // namespace
}  // namespace ProductServerBench

int main(int argc, char** argv) {
    using namespace ProductServerBench;
    struct Run {
        const char* name;
        void (*function)(benchmark::State&);
    };
    // The floor runs go first: the product server's runs divide by their rates.
    const Run runs[] = {{"bare_httplib/record", BareRecord},
                        {"bare_httplib/file_100k", BareFile},
                        {"bare_httplib/record_64_clients", BareRecordManyClients},
                        {"product_server/fetchproject", FetchProject},
                        {"product_server/file_100k", CreativeFile100k},
                        {"product_server/fetchproject_64_clients", FetchProjectManyClients}};
    for (const Run& run : runs) {
        benchmark::RegisterBenchmark(run.name, run.function)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    StopServers();
    benchmark::Shutdown();
    return 0;
}
