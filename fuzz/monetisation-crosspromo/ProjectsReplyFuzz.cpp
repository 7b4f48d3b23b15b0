// Feeds arbitrary bytes to the promoted-projects reader as the product server's reply. It must
// not crash, and it must sort every reply the way the start-up relies on: the error words
// first, then the no-message marker, then two "Data" lists (the first read with "Id" renamed
// to "Project"), with one project per entry of the first and one message per entry of the
// second; anything else yields no projects at all.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "src/monetisation/crosspromo/ZelvoReplies.h"
#include "src/shared/SharedUtils.h"

namespace {

using ZelvoInteractive::ZelvoAds::ProjectsReplyOutcome;

std::string Line(std::string_view text, size_t index) {
    for (; index > 0; --index) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) return {};
        text.remove_prefix(end + 1);
    }
    std::string line(text.substr(0, text.find('\n')));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The size of the line's "Data" array, or -1 when the line is no such list.
long DataSize(const std::string& line) {
    const nlohmann::json list = nlohmann::json::parse(line, nullptr, false);
    if (!list.is_object() || !list.contains("Data") || !list["Data"].is_array()) return -1;
    return static_cast<long>(list["Data"].size());
}

std::string Renamed(std::string line) {
    for (size_t at = line.find("Id"); at != std::string::npos; at = line.find("Id", at + 7))
        line.replace(at, 2, "Project");
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto reply = ZelvoInteractive::ZelvoAds::ReadProjectsReply(text);

    ProjectsReplyOutcome expected = ProjectsReplyOutcome::Unreadable;
    const long projects = DataSize(Renamed(Line(text, 0)));
    const long messages = DataSize(Line(text, 1));
    if (ZelvoInteractive::Shared::SharedUtils::HasError_Kesh(text)) {
        expected = ProjectsReplyOutcome::ErrorWord;
    } else if (text.find("No Promo Message Synced") != std::string::npos) {
        expected = ProjectsReplyOutcome::NoPromoMessage;
    } else if (projects >= 0 && messages >= 0) {
        expected = ProjectsReplyOutcome::Projects;
    }
    if (reply.outcome != expected) std::abort();
    if (expected == ProjectsReplyOutcome::Projects) {
        if (static_cast<long>(reply.projects.size()) != projects) std::abort();
        if (static_cast<long>(reply.promos.size()) != messages) std::abort();
    } else if (!reply.projects.empty() || !reply.promos.empty()) {
        std::abort();
    }
    return 0;
}
