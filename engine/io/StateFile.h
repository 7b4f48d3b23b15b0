#pragma once
// Loading a small file the game keeps its own state in (a queue of events, a schedule of
// reminders). Such a file is the game's alone, so a damaged one is not worth keeping: it is
// replaced by an empty state on disk with one warning, and the feature goes on working instead
// of tripping over the same bad file on every start.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace Engine::Files {

// Names for the warning: "<title> <file> is damaged: <problem>; starting with an empty <noun>".
struct StateFileNames {
    std::string_view title;  // "Analytics queue"
    std::string_view noun;   // "queue"
};

// The state in `file`: a missing file is an empty state. `parse(text)` returns the state and
// the problem (empty when the text was sound); `save(file, state)` writes the empty state over
// a damaged or unreadable file.
template <typename State, typename Parse, typename Save>
State LoadStateFile(const std::filesystem::path& file, size_t maxBytes, StateFileNames names,
                    Parse parse, Save save) {
    const ReadResult content = Read(file, maxBytes);
    if (content.status == ReadStatus::Missing) return {};
    std::string problem;
    if (content.status == ReadStatus::Read) {
        std::pair<State, std::string> read = parse(std::string_view(content.content));
        if (read.second.empty()) return std::move(read.first);
        problem = std::move(read.second);
    } else {
        problem = "it cannot be read (" + content.reason + ")";
    }
    Log::Warning(std::string(names.title) + " " + file.string() + " is damaged: " + problem +
                 "; starting with an empty " + std::string(names.noun));
    save(file, State{});
    return {};
}

}  // namespace Engine::Files
