// Files::JoinConfined: the one gate between outside file names and our folders.
#include <algorithm>
#include <cctype>

#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

// The name as it may appear in a log line: control bytes shown as \xNN.
std::string Printable(std::string_view name) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

std::optional<fs::path> Refuse(std::string_view relative, const char* reason) {
    Log::Warning("Files: refusing the file name \"" + Printable(relative) + "\": " + reason);
    return std::nullopt;
}

// The root without a trailing separator, so that "cache/" and "cache" compare alike.
fs::path NormalRoot(const fs::path& root) {
    fs::path normal = root.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

// True when `inner` has every component of `outer` first and at least one more.
bool LiesBelow(const fs::path& inner, const fs::path& outer) {
    const auto [innerIt, outerIt] =
        std::mismatch(inner.begin(), inner.end(), outer.begin(), outer.end());
    return outerIt == outer.end() && innerIt != inner.end();
}

// Why a component is unsafe, or nullptr when it is a plain name.
const char* ComponentFault(std::string_view component) {
    if (component.empty()) return "empty component";
    if (component == "." || component == "..") return "relative component";
    return nullptr;
}

}  // namespace

std::optional<fs::path> JoinConfined(const fs::path& root, std::string_view relative) {
    if (root.empty()) return Refuse(relative, "no root folder");
    if (relative.empty()) return Refuse(relative, "empty name");
    if (relative.find('\0') != std::string_view::npos) return Refuse(relative, "NUL byte");
    // A backslash separates folders on Windows; refuse it here too, so a name that is safe on
    // this system is safe everywhere the game ships.
    if (relative.find('\\') != std::string_view::npos) return Refuse(relative, "backslash");
    if (relative.front() == '/') return Refuse(relative, "absolute path");
    fs::path joined = root;
    std::string_view rest = relative;
    while (true) {
        const size_t slash = rest.find('/');
        const std::string_view component = rest.substr(0, slash);
        if (const char* fault = ComponentFault(component)) return Refuse(relative, fault);
        joined /= fs::path(std::string(component));
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // The component rules already keep the name inside; the final check guards them.
    if (!LiesBelow(joined.lexically_normal(), NormalRoot(root)))
        return Refuse(relative, "outside the root folder");
    return joined;
}

}  // namespace Engine::Files
