#pragma once
// The engine log: three levels, pluggable sinks, and a capture for tests.
//
// By default every entry goes to standard error as "[info] message", "[warning] message" or
// "[error] message". A LogCapture collects entries while it lives and keeps them off standard
// error, so tests can assert on exact lines without noise.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error".
std::string_view LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
  public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Adds a sink that sees every entry from now on; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Entries below this level are dropped before they reach any sink.
    static void SetMinimumLevel(LogLevel level);
};

// Collects log entries for as long as it lives. While any capture is alive, the standard error
// sink is quiet.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // How many entries of this level contain the text (an exact line matches too).
    int Count(LogLevel level, std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    // How many entries of any level contain the text.
    int CountAny(std::string_view text) const;
    void Clear() { entries_.clear(); }

  private:
    int sinkId_;
    std::vector<LogEntry> entries_;
};

}  // namespace Engine
