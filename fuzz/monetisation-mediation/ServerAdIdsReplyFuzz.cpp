// Feeds arbitrary bytes to the identifier reply reader as a reply of the product server. It
// must not crash, and it must sort every reply the way the exchange promises: the failure
// words first, then the two row lists, with one row per array entry of each line.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "src/monetisation/mediation/ServerAdIds.h"

namespace {

using ZelvoInteractive::Plexa::ServerAdIdsOutcome;

bool Has(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// The size of the line's "Data" array, or -1 when the line is no such list.
long DataSize(std::string_view line) {
    const nlohmann::json list = nlohmann::json::parse(line, nullptr, false);
    if (!list.is_object() || !list.contains("Data") || !list["Data"].is_array()) return -1;
    return static_cast<long>(list["Data"].size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto reply = ZelvoInteractive::Plexa::ReadServerAdIdsReply(text);

    ServerAdIdsOutcome expected = ServerAdIdsOutcome::Unreadable;
    long banners = -1;
    long ids = -1;
    if (Has(text, "Failed") || Has(text, "Invalid")) {
        expected = ServerAdIdsOutcome::FailureReply;
    } else if (Has(text, "No Data")) {
        expected = ServerAdIdsOutcome::NoData;
    } else if (const size_t end = text.find('\n'); end != std::string::npos) {
        const std::string_view rest = std::string_view(text).substr(end + 1);
        banners = DataSize(std::string_view(text).substr(0, end));
        ids = DataSize(rest.substr(0, rest.find('\n')));
        if (banners >= 0 && ids >= 0) expected = ServerAdIdsOutcome::Applied;
    }
    if (reply.outcome != expected) std::abort();
    if (expected == ServerAdIdsOutcome::Applied) {
        if (static_cast<long>(reply.rows.banners.size()) != banners) std::abort();
        if (static_cast<long>(reply.rows.ids.size()) != ids) std::abort();
    } else if (!reply.rows.banners.empty() || !reply.rows.ids.empty()) {
        std::abort();
    }
    return 0;
}
