/*
 * Passes log entries to standard error and to registered sinks. One process-wide state, guarded by
 * a mutex, holds the sinks, the lowest level let through and the number of live captures. A write
 * checks the level, prints unless a capture is alive, copies the sink list under the lock and
 * calls the copies after releasing it. A capture is itself a sink that stores entries for its
 * counting methods to search.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

struct SinkSlot {
    int id;
    Log::Sink sink;
};

// Sinks are few and entries rare next to a frame's work, so one mutex keeps the log usable from
// helper threads (HTTP transfers, test servers) without cost worth measuring.
struct LogState {
    std::mutex mutex;
    std::vector<SinkSlot> sinks;
    int nextId = 1;
    // A count, not a flag, so with nested captures standard error stays quiet until the last one
    // ends.
    int captures = 0;
    LogLevel minimum = LogLevel::Info;
};

LogState& State() {
    // Built on first use, so logging works even during static initialisation.
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::vector<SinkSlot> sinks;
    {
        std::lock_guard lock(state.mutex);
        if (level < state.minimum) return;
        if (state.captures == 0) {
            // The message need not end in a null character, so its length is passed along.
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(),
                         static_cast<int>(message.size()), message.data());
        }
        sinks = state.sinks;
    }
    // Sinks run outside the lock so that one may log or remove itself.
    LogEntry entry{level, std::string(message)};
    for (const SinkSlot& slot : sinks)
        slot.sink(entry);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up and are not handed out again, so a stale id cannot remove a newer sink.
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const SinkSlot& slot) { return slot.id == id; });
}

void Log::SetMinimumLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.minimum = level;
}

LogCapture::LogCapture() {
    // AddSink takes the same non-recursive mutex, so it must finish before the lock below.
    sinkId_ = Log::AddSink([this](const LogEntry& entry) { entries_.push_back(entry); });
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    ++state.captures;
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    --state.captures;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int count = 0;
    for (const LogEntry& entry : entries_) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) ++count;
    }
    return count;
}

int LogCapture::CountAny(std::string_view text) const {
    int count = 0;
    for (const LogEntry& entry : entries_) {
        if (entry.message.find(text) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace Engine
