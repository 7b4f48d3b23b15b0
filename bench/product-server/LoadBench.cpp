// Load benchmark of the product server: a separate process that drives it over loopback with
// kept-alive connections, bounded in requests and time, and reports requests per second,
// median, 99th and 99.9th-percentile and worst latency and errors for the project record
// request and a 100 kB creative file, with 8 clients and with 64. The same load against two
// servers answering fixed bytes is the floor: bare cpp-httplib, and the product server's own
// HTTP layer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/product-server/ChildServer.h"
#include "bench/product-server/LoadGenerator.h"

namespace ProductServerBench {
namespace {

constexpr int kRequestsPerRun = 20000;
// Many clients get through 20,000 requests in a quarter of a second, which leaves twenty
// requests above the 99.9th percentile: one stall of the machine then decides it. A hundred
// over a second and more tell the server's tail from a moment's luck.
constexpr int kManyClientsRequestsPerRun = 100000;
constexpr auto kTimeLimit = std::chrono::seconds(10);
constexpr int kClients = 8;
// Many kept-alive clients at once: more than a thread per connection can serve.
constexpr int kManyClients = 64;
constexpr size_t kFileBytes = 100 * 1024;

// The smoke run (a moment per benchmark) checks that every run works and every reply passes,
// not the figures: a tenth of the requests will do.
constexpr int kSmokeDivisor = 10;
int requestDivisor = 1;

const std::string kRecordForm = "ProjectId=1001&Signature=a9f3c2e1d4b5&Version=1.0&Platform=Google";

LoadResult RunClients(int port, const Request& request, int clients) {
    LoadSettings settings;
    settings.clients = clients;
    settings.requests =
        (clients >= kManyClients ? kManyClientsRequestsPerRun : kRequestsPerRun) / requestDivisor;
    settings.timeLimit = kTimeLimit;
    return RunLoad(port, request, settings);
}

// The three servers, started once for all runs.
struct Servers {
    std::filesystem::path folder;
    std::unique_ptr<ChildServer> product;
    std::unique_ptr<ChildServer> bareHttplib;
    std::unique_ptr<ChildServer> bareOwn;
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
        started.bareHttplib =
            std::make_unique<ChildServer>(BARE_HTTP_SERVER_BINARY, std::vector<std::string>{});
        started.bareOwn =
            std::make_unique<ChildServer>(BARE_EVENT_SERVER_BINARY, std::vector<std::string>{});
        return started;
    }();
    return servers;
}

void StopServers() {
    Servers& servers = StartServers();
    servers.product.reset();
    servers.bareHttplib.reset();
    servers.bareOwn.reset();
    std::filesystem::remove_all(servers.folder);
}

// One kind of load: the product server's request, the floors' request for the same reply, and
// the floors' throughput, filled by their runs, which go first.
struct LoadKind {
    const char* name;
    Request product;
    Request floor;
    int clients;
    double httplibRate = 0;
    double ownRate = 0;
};

void Report(benchmark::State& state, const LoadResult& result) {
    state.counters["requests_per_second"] = result.requestsPerSecond;
    state.counters["median_us"] = result.medianMicros;
    state.counters["p99_us"] = result.p99Micros;
    state.counters["p99.9_us"] = result.p999Micros;
    state.counters["worst_us"] = result.worstMicros;
    state.counters["read_p99.9_us"] = result.readP999Micros;
    state.counters["errors"] = result.errors;
    state.counters["requests"] = result.completed;
    if (result.errors > 0) state.SkipWithError("some replies were not 200 with the expected body");
}

void BareHttplib(benchmark::State& state, LoadKind* kind) {
    LoadResult result;
    for (auto _ : state)
        result = RunClients(StartServers().bareHttplib->Port(), kind->floor, kind->clients);
    kind->httplibRate = result.requestsPerSecond;
    Report(state, result);
}

void BareOwn(benchmark::State& state, LoadKind* kind) {
    LoadResult result;
    for (auto _ : state)
        result = RunClients(StartServers().bareOwn->Port(), kind->floor, kind->clients);
    kind->ownRate = result.requestsPerSecond;
    Report(state, result);
}

// "cost_ratio": bare cpp-httplib's throughput over ours; "own_floor_ratio": the same against
// the server's own HTTP layer, that is what the routes and the store cost on top of it.
void Product(benchmark::State& state, LoadKind* kind) {
    LoadResult result;
    for (auto _ : state)
        result = RunClients(StartServers().product->Port(), kind->product, kind->clients);
    Report(state, result);
    if (result.requestsPerSecond > 0) {
        state.counters["cost_ratio"] = kind->httplibRate / result.requestsPerSecond;
        state.counters["own_floor_ratio"] = kind->ownRate / result.requestsPerSecond;
    }
    if (StartServers().product->Port() == 0) state.SkipWithError("product server did not start");
}

// Asked for a moment per benchmark, as the smoke run asks.
bool IsSmokeRun(int argc, char** argv) {
    constexpr std::string_view kMinTime = "--benchmark_min_time=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with(kMinTime) && std::atof(arg.data() + kMinTime.size()) < 0.01) {
            return true;
        }
    }
    return false;
}

}  // namespace
}  // namespace ProductServerBench

int main(int argc, char** argv) {
    using namespace ProductServerBench;
    if (IsSmokeRun(argc, argv)) requestDivisor = kSmokeDivisor;
    static LoadKind kinds[] = {
        {"fetchproject",
         {true, "/vrenn/fetchproject.php", kRecordForm, 0},
         {true, "/record", kRecordForm, 0},
         kClients},
        {"file_100k",
         {false, "/zelvoads/ads/bench/blob_100k.bin", "", kFileBytes},
         {false, "/file", "", kFileBytes},
         kClients},
        {"fetchproject_64_clients",
         {true, "/vrenn/fetchproject.php", kRecordForm, 0},
         {true, "/record", kRecordForm, 0},
         kManyClients},
    };
    struct Server {
        const char* prefix;
        void (*run)(benchmark::State&, LoadKind*);
    };
    const Server servers[] = {
        {"bare_httplib/", BareHttplib}, {"bare_own_http/", BareOwn}, {"product_server/", Product}};
    // Per kind of load the floors go first, the product server's run divides by their rates.
    for (LoadKind& kind : kinds) {
        for (const Server& server : servers) {
            benchmark::RegisterBenchmark((std::string(server.prefix) + kind.name).c_str(),
                                         server.run, &kind)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    StopServers();
    benchmark::Shutdown();
    return 0;
}
