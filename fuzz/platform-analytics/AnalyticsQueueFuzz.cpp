// Feeds arbitrary bytes to the analytics queue loader as the queue file. Whatever the bytes,
// loading must not crash and must end with either the file's own queue, which writes back and
// reads again unchanged, or an empty queue, which then is what the file holds.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzScratchFolder.h"
#include "platform/analytics/AnalyticsQueue.h"

namespace {

using namespace Platform::GameAnalytics;

// One folder per process, removed at exit.
const std::filesystem::path& DataFolder() {
    return Fuzz::ScratchFolder("analytics-queue-fuzz");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path path = DataFolder() / kQueueFileName;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const AnalyticsQueue loaded = LoadQueue(path);
    const QueueRead direct = ParseQueue(bytes);
    if (direct.problem.empty()) {
        // A sound file is taken whole and left as it was.
        if (!(loaded == direct.queue) || Fuzz::ReadBack(path) != bytes) std::abort();
        const QueueRead again = ParseQueue(SerializeQueue(loaded));
        if (!again.problem.empty() || !(again.queue == loaded)) std::abort();
    } else {
        if (!(loaded == AnalyticsQueue{})) std::abort();
        if (Fuzz::ReadBack(path) != SerializeQueue({})) std::abort();
    }
    return 0;
}
