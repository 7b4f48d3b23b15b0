// Feeds arbitrary bytes to the notification schedule loader as the schedule file. Whatever the
// bytes, loading must not crash and must end with either the file's own schedule, which writes
// back and reads again unchanged, or an empty schedule, which then is what the file holds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log/Log.h"
#include "fuzz/FuzzScratchFolder.h"
#include "platform/native/NotificationSchedule.h"

namespace {

using Platform::Native::NotificationSchedule;

// One folder per process, removed at exit.
const std::filesystem::path& DataFolder() {
    return Fuzz::ScratchFolder("native-schedule-fuzz");
}

using Fuzz::ReadBack;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path path = DataFolder() / Platform::Native::kScheduleFileName;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const NotificationSchedule loaded = Platform::Native::LoadSchedule(path);
    const Platform::Native::ScheduleRead direct = Platform::Native::ParseSchedule(bytes);
    if (direct.problem.empty()) {
        // A sound file is taken whole and left as it was.
        if (!(loaded == direct.schedule) || ReadBack(path) != bytes) std::abort();
        const Platform::Native::ScheduleRead again =
            Platform::Native::ParseSchedule(Platform::Native::SerializeSchedule(loaded));
        if (!again.problem.empty() || !(again.schedule == loaded)) std::abort();
    } else {
        if (!(loaded == NotificationSchedule{})) std::abort();
        if (ReadBack(path) != Platform::Native::SerializeSchedule({})) std::abort();
    }
    return 0;
}
