/*
 * Builds and posts the identifier request, then sorts the finished reply into an outcome and
 * passes its rows to KeshSettings. Reading and applying are separate steps: ReadServerAdIdsReply
 * only parses, and ApplyServerAdIds writes to the settings once both lists have been read, so a
 * half-readable reply changes nothing. The request must have finished before ApplyServerAdIds is
 * called.
 */
#include "src/monetisation/mediation/ServerAdIds.h"

#include <optional>

#include "engine/net/Http.h"
#include "src/monetisation/mediation/KeshSettings.h"
#include "src/shared/EnumNames.h"
#include "src/shared/JsonHelper.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::Plexa {
namespace {

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// The first two lines; nothing when there is no line feed.
std::optional<std::pair<std::string_view, std::string_view>> TwoLines(std::string_view text) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    // When the line feed is the last character this is an empty view, not an error. "a\nb\nc"
    // gives "a" and "b"; later lines are dropped. Both views point into the caller's text and last
    // only as long as it does.
    std::string_view second = text.substr(end + 1);
    second = second.substr(0, second.find('\n'));
    return std::make_pair(text.substr(0, end), second);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ServerAdIdsForm() {
    return {{"Signature", KeshSettings::GetSignature()},
            {"ProjectId", std::to_string(Shared::SharedUtils::ProjectID)},
            {"Platform", Shared::NameOf(KeshSettings::GetPlatform())}};
}

std::shared_ptr<Engine::HttpRequest> PostServerAdIdsRequest(Engine::HttpClient& client,
                                                            const std::string& baseUrl) {
    // Keeps exactly one slash at the join: "base" and "base/" both give "base/" followed by the
    // path.
    const bool slash = !baseUrl.empty() && baseUrl.back() == '/';
    return client.Post(baseUrl + (slash ? "" : "/") + kServerAdIdsPath, ServerAdIdsForm());
}

ServerAdIdsReply ReadServerAdIdsReply(std::string_view text) {
    ServerAdIdsReply reply;
    // Searched in the whole text and before "No Data", so a reply with both "Failed" and "No Data"
    // is a FailureReply.
    if (Contains(text, "Failed") || Contains(text, "Invalid")) {
        reply.outcome = ServerAdIdsOutcome::FailureReply;
        return reply;
    }
    if (Contains(text, "No Data")) {
        reply.outcome = ServerAdIdsOutcome::NoData;
        return reply;
    }
    const auto lines = TwoLines(text);
    if (!lines) {
        // The outcome is already Unreadable by default, so the early returns from here on only
        // fill in the problem.
        reply.problem = "it has fewer than two lines";
        return reply;
    }
    auto banners = Shared::JsonHelper::FromJson<BannerData>(lines->first);
    if (!banners) {
        reply.problem = "its first line is not a \"Data\" list of banner rows";
        return reply;
    }
    auto ids = Shared::JsonHelper::FromJson<AdIdData>(lines->second);
    if (!ids) {
        reply.problem = "its second line is not a \"Data\" list of identifier rows";
        return reply;
    }
    reply.outcome = ServerAdIdsOutcome::Applied;
    reply.rows = {std::move(*banners), std::move(*ids)};
    return reply;
}

ServerAdIdsResult ApplyServerAdIds(const Engine::HttpRequest& request) {
    if (request.Outcome() != Engine::HttpOutcome::Success) {
        return {ServerAdIdsOutcome::RequestFailed, request.ErrorText()};
    }
    ServerAdIdsReply reply = ReadServerAdIdsReply(request.Text());
    switch (reply.outcome) {
        case ServerAdIdsOutcome::Applied:
            KeshSettings::SetMediationDataFromServer(reply.rows.banners, reply.rows.ids);
            return {reply.outcome, "Mediation data fetched from server !"};
        case ServerAdIdsOutcome::FailureReply:
            return {reply.outcome, request.Text()};
        case ServerAdIdsOutcome::NoData:
            return {reply.outcome,
                    "Mediation data is not available on the server for this project!"};
        // The reader does not return RequestFailed; it is listed to cover the enumeration and
        // shares the return below.
        case ServerAdIdsOutcome::RequestFailed:
        case ServerAdIdsOutcome::Unreadable:
            break;
    }
    return {ServerAdIdsOutcome::Unreadable,
            "The mediation data reply cannot be read: " + reply.problem +
                "; the identifiers are left as they were"};
}

}  // namespace ZelvoInteractive::Plexa
