/*
 * Writes the two log channels, recognises the server's error sentences and reads the project meta
 * file. The six channel functions differ only in prefix and all end in WriteChannel, which the
 * static EnableLogs switch gates. Both error tests share HasErrorWords.
 */
#include "src/shared/SharedUtils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/log/Log.h"

namespace ZelvoInteractive::Shared {
namespace {

constexpr std::string_view kVrennPrefix = "Ostrel: ";
constexpr std::string_view kKeshPrefix = "Coinvey: ";

void WriteChannel(std::string_view prefix, std::string_view message) {
    // The switch is read at each call, so a change applies from the next message on; a message
    // dropped here is not kept for later.
    if (!SharedUtils::EnableLogs) return;
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix).append(message);
    Engine::Log::Info(line);
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF, which bytes above 127 would give where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Matches parts of words in the lower-cased text: "Invalid Signature" is an error through
// "invalid", while "Request Failed" is one only when testFailed is true.
bool HasErrorWords(std::string_view query, bool testFailed) {
    const std::string text = LowerCase(query);
    auto contains = [&](std::string_view word) { return text.find(word) != std::string::npos; };
    return (testFailed && contains("failed")) || contains("sorry") || contains("invalid") ||
           contains("mismatch");
}

}  // namespace

void SharedUtils::ShowMessage_Vrenn(std::string_view message) {
    WriteChannel(kVrennPrefix, message);
}
void SharedUtils::ShowWarning_Vrenn(std::string_view message) {
    WriteChannel(kVrennPrefix, message);
}
void SharedUtils::ShowError_Vrenn(std::string_view message) {
    WriteChannel(kVrennPrefix, message);
}

void SharedUtils::ShowMessage_Kesh(std::string_view message) {
    WriteChannel(kKeshPrefix, message);
}
void SharedUtils::ShowWarning_Kesh(std::string_view message) {
    WriteChannel(kKeshPrefix, message);
}
void SharedUtils::ShowError_Kesh(std::string_view message) {
    WriteChannel(kKeshPrefix, message);
}

bool SharedUtils::HasError_Vrenn(std::string_view query, bool ignore) {
    // The flag is turned round here: ignore = true means "failed" is not tested.
    return HasErrorWords(query, !ignore);
}

bool SharedUtils::HasError_Kesh(std::string_view query) {
    return HasErrorWords(query, true);
}

std::string SharedUtils::GetSavePath() {
    // With an application directory of "/work/Game/Data" the path becomes
    // "/work/Game/ProjectSettings/ProjectMeta.asset".
    const std::string folder =
        Engine::Files::ApplicationDirectory().parent_path().string() + "/ProjectSettings";
    return (std::filesystem::path(folder) / "ProjectMeta.asset").string();
}

std::optional<ProjectMeta> SharedUtils::GetMeta() {
    const std::string path = GetSavePath();
    // A missing file is the ordinary case, so it returns before the read and without a warning
    // from here.
    if (!Engine::Files::Exists(path)) return std::nullopt;
    // A settings record of a few lines; anything near the limit is not one.
    std::optional<std::string> text = Engine::Files::ReadAll(path, 16 * Engine::Files::kMegabyte);
    if (!text) return std::nullopt;
    ProjectMeta meta;
    std::string error;
    if (!Engine::ReadJson(*text, meta, &error)) {
        Engine::Log::Warning("The project meta file " + path + " is not JSON (" + error +
                             "); it is ignored");
        return std::nullopt;
    }
    return meta;
}

}  // namespace ZelvoInteractive::Shared
