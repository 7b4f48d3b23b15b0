#pragma once
// The identifier exchange with the maker's product server ("kesh/fetchServerAdIds.php"): the
// request form, the reader of its reply, and applying the rows to the mediation settings.
//
// The mediation core sends the request in its start-up routine and logs the line each result
// carries:
//
//   auto request = PostServerAdIdsRequest(runtime.Service<Engine::HttpClient>(), baseUrl);
//   co_await request;
//   const ServerAdIdsResult result = ApplyServerAdIds(*request);
//   if (result.outcome == ServerAdIdsOutcome::Applied) ... else ...;
//
// A reply is a failure when it contains "Failed", "Invalid" or "No Data" (case-sensitive, as
// the server writes them). Otherwise it holds two lines separated by a line feed: a "Data"
// list of banner rows, then a "Data" list of identifier rows. A reply whose first two lines do
// not both read as such lists is a failure too, and like every failure changes nothing: the
// authored identifiers stay. Nothing is ever written back to the settings asset.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/monetisation/mediation/KeshRecords.h"

namespace Engine {
class HttpClient;
class HttpRequest;
}  // namespace Engine

namespace ZelvoInteractive::Plexa {

inline constexpr const char* kServerAdIdsPath = "kesh/fetchServerAdIds.php";

// "Signature" (the settings' signature), "ProjectId" (the shared project id in decimal) and
// "Platform" (the settings' platform name), in this order.
std::vector<std::pair<std::string, std::string>> ServerAdIdsForm();

// Posts the form to the exchange's path below `baseUrl` (with or without a final slash).
std::shared_ptr<Engine::HttpRequest> PostServerAdIdsRequest(Engine::HttpClient& client,
                                                            const std::string& baseUrl);

enum class ServerAdIdsOutcome {
    Applied,        // the rows are in the settings
    RequestFailed,  // no reply, or an HTTP error
    FailureReply,   // the reply contains "Failed" or "Invalid"
    NoData,         // the reply contains "No Data"
    Unreadable,     // not two lists of rows
};

struct ServerAdIdsRows {
    std::vector<BannerData> banners;
    std::vector<AdIdData> ids;
};

struct ServerAdIdsReply {
    ServerAdIdsOutcome outcome = ServerAdIdsOutcome::Unreadable;
    // The rows, when the outcome is Applied (read, not yet applied).
    ServerAdIdsRows rows;
    // For Unreadable: which part of the reply could not be read.
    std::string problem;
};

// Reads a reply text without applying it.
ServerAdIdsReply ReadServerAdIdsReply(std::string_view text);

struct ServerAdIdsResult {
    ServerAdIdsOutcome outcome = ServerAdIdsOutcome::Unreadable;
    // The line to log: "Mediation data fetched from server !", the request's error text, the
    // failure reply as it came, "Mediation data is not available on the server for this
    // project!", or what could not be read.
    std::string message;
};

// Reads a finished request and, when it holds the rows, applies them
// (KeshSettings::SetMediationDataFromServer). Any other outcome changes nothing.
ServerAdIdsResult ApplyServerAdIds(const Engine::HttpRequest& request);

}  // namespace ZelvoInteractive::Plexa
