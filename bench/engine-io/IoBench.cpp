// The engine's io and net wrappers next to the raw library calls they make: SHA-256 of 1 KB,
// JSON writing and reading of a 10 KB record, an atomic 1 KB file write, and a small form POST
// on a kept-alive loopback connection. Each pair is named "<work>/Raw" and "<work>/Ours"; the
// ratio of the two is printed at the end (absolute times drift between machines).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Sha256.h"
#include "engine/net/Http.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kKilobyte(1024, 'k');

void Sha256Raw(benchmark::State& state) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        // Leaves the digest as plain bytes, while the other side also pays for turning it into
        // hexadecimal text.
        EVP_Digest(kKilobyte.data(), kKilobyte.size(), digest, &length, EVP_sha256(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
}
BENCHMARK(Sha256Raw)->Name("Sha256_1KB/Raw");

void Sha256Ours(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Sha256Hex(kKilobyte));
}
BENCHMARK(Sha256Ours)->Name("Sha256_1KB/Ours");

// VisitFields hands the visitor each key with a reference to its field. RawRecord spells out the
// same keys in the same order, so a field added here has to be added there too, or the two sides
// write different records.
struct Entry {
    bool isUnlocked = false;
    int Level = 0;
    float Volume = 0.5f;
    std::string Name = "entry name";
    template <class V>
    void VisitFields(V& v) {
        v("isUnlocked", isUnlocked);
        v("Level", Level);
        v("Volume", Volume);
        v("Name", Name);
    }
};

// About 10 KB once pretty-printed.
struct Record {
    std::vector<Entry> PlayersData = std::vector<Entry>(100);
    template <class V>
    void VisitFields(V& v) {
        v("PlayersData", PlayersData);
    }
};

nlohmann::ordered_json RawRecord() {
    nlohmann::ordered_json record;
    // The assignment yields the array stored inside the record, so the pushes below fill the
    // record itself and not a copy.
    auto& list = record["PlayersData"] = nlohmann::ordered_json::array();
    // Binding the loop to a member of the temporary Record keeps the whole temporary alive until
    // the loop ends.
    for (const Entry& entry : Record().PlayersData) {
        list.push_back({{"isUnlocked", entry.isUnlocked},
                        {"Level", entry.Level},
                        {"Volume", entry.Volume},
                        {"Name", entry.Name}});
    }
    return record;
}

void JsonWriteRaw(benchmark::State& state) {
    // Built before timing starts, so only the dump with its indent of four spaces is measured.
    const nlohmann::ordered_json record = RawRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(record.dump(4));
}
BENCHMARK(JsonWriteRaw)->Name("JsonWrite_10KB/Raw");

void JsonWriteOurs(benchmark::State& state) {
    const Record record;
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::WriteJson(record));
}
BENCHMARK(JsonWriteOurs)->Name("JsonWrite_10KB/Ours");

void JsonReadRaw(benchmark::State& state) {
    // Both read benchmarks parse text from the same writer, so they get identical input. This one
    // stops at a generic document tree; the other ends with a filled Record.
    const std::string text = Engine::WriteJson(Record());
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(JsonReadRaw)->Name("JsonRead_10KB/Raw");

void JsonReadOurs(benchmark::State& state) {
    const std::string text = Engine::WriteJson(Record());
    // One Record is reused by all iterations, so after the first one the reads go into an object
    // that has been filled before.
    Record record;
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::ReadJson(text, record));
}
BENCHMARK(JsonReadOurs)->Name("JsonRead_10KB/Ours");

// The same steps WriteAtomic takes, without its checks, logging and fault seam.
void FileWriteRaw(benchmark::State& state) {
    TestSupport::TempFolder folder;
    const std::string target = (folder / "file").string(), temporary = target + ".tmp";
    for (auto _ : state) {
        // Truncating matters if an earlier run of these steps left a temporary file behind. The
        // data is synced before the rename, so the target's name never points at contents that
        // have not reached the disk.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        benchmark::DoNotOptimize(::write(fd, kKilobyte.data(), kKilobyte.size()));
        ::fsync(fd);
        ::close(fd);
        ::rename(temporary.c_str(), target.c_str());
        // The rename is a change to the folder, so the folder needs a sync of its own for the new
        // name to survive a crash.
        const int dir = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
    }
}
BENCHMARK(FileWriteRaw)->Name("AtomicWrite_1KB/Raw");

void FileWriteOurs(benchmark::State& state) {
    TestSupport::TempFolder folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Files::WriteAtomic(folder / "file", kKilobyte));
}
BENCHMARK(FileWriteOurs)->Name("AtomicWrite_1KB/Ours");

// A loopback form endpoint shared by both POST benchmarks.
class FormServer {
  public:
    FormServer() {
        server_.set_tcp_nodelay(true);
        server_.Post("/form", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("ok", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known once the constructor
        // returns. The system picks a free one, which keeps parallel runs from colliding.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the server accepts connections, so that the first request is not refused and
        // a quick destruction has a running server to stop.
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FormServer() {
        // Stopping makes the listening call return; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/form"; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

const std::vector<std::pair<std::string, std::string>> kFields = {
    {"ProjectId", "12"}, {"Signature", "abc def"}, {"Platform", "Google"}};

// curl takes any other return value than the full byte count as a write error and aborts the
// transfer.
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

void PostRaw(benchmark::State& state) {
    FormServer server;
    CURLM* multi = curl_multi_init();
    CURL* easy = curl_easy_init();
    const std::string body = Engine::EncodeForm(kFields), url = server.Url();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // curl keeps only the pointer to the body and does not copy it, so the string has to outlive
    // every transfer. It is encoded once, outside the timed loop.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
    for (auto _ : state) {
        // An easy handle has to be removed and added again to run another transfer. The connection
        // stays in the multi handle's pool meanwhile, so later iterations reuse it.
        curl_multi_add_handle(multi, easy);
        // Starts at 1 so that the loop performs at least once; curl then writes the number of
        // unfinished transfers into it.
        int running = 1;
        while (running) {
            curl_multi_perform(multi, &running);
            // Sleeps until the socket has something to do, for at most 100 ms.
            if (running) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        int left = 0;
        // Empties the queue of completion messages; their results are not looked at.
        while (curl_multi_info_read(multi, &left)) {
        }
        curl_multi_remove_handle(multi, easy);
    }
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
}
// Wall time is used because much of a request is spent waiting for the server's thread, which this
// thread's CPU time would leave out.
BENCHMARK(PostRaw)->Name("FormPost_loopback/Raw")->UseRealTime();

// Polled as the frame loop does, without the wait a frame would put between polls; the yield
// leaves the loopback server its share of a busy machine, as a frame's work would.
void PostOurs(benchmark::State& state) {
    // Declared before the runtime and so destroyed after it: the client is gone before the server
    // stops.
    FormServer server;
    Engine::Runtime runtime;
    Engine::HttpClient& client = runtime.Service<Engine::HttpClient>();
    const std::string url = server.Url();
    for (auto _ : state) {
        auto request = client.Post(url, kFields);
        while (!request->IsDone()) {
            client.Poll();
            std::this_thread::yield();
        }
        benchmark::DoNotOptimize(request->Text());
    }
}
BENCHMARK(PostOurs)->Name("FormPost_loopback/Ours")->UseRealTime();

}  // namespace

// Prints each "/Ours" time as a ratio to its "/Raw" partner.
int main(int argc, char** argv) {
    // Done first, while the program has a single thread, as curl's global setup asks for.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    // Prints the usual table and also collects real times by the part of the name before the first
    // slash; Finalize turns them into ratios. A raw time of 200 and one of 300 for ours print as
    // 1.50.
    struct RatioReporter : benchmark::ConsoleReporter {
        std::map<std::string, std::pair<double, double>> pairs;  // work -> raw, ours
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& run : runs) {
                const std::string name = run.benchmark_name();
                const size_t slash = name.find('/');
                if (slash == std::string::npos) continue;
                // A new entry starts as two zeros. Only three letters after the slash are compared
                // because the library adds suffixes: "FormPost_loopback/Raw/real_time" still
                // counts as raw.
                auto& [raw, ours] = pairs[name.substr(0, slash)];
                (name.compare(slash + 1, 3, "Raw") == 0 ? raw : ours) = run.GetAdjustedRealTime();
            }
        }
        void Finalize() override {
            ConsoleReporter::Finalize();
            std::printf("\n%-22s %8s\n", "ours / raw", "ratio");
            for (const auto& [work, times] : pairs) {
                // A pair with one side missing, as when a filter ran only the other, still holds a
                // zero and is left out, which also avoids dividing by zero.
                if (times.first > 0 && times.second > 0)
                    std::printf("%-22s %8.2f\n", work.c_str(), times.second / times.first);
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
