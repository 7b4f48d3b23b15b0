/*
 * Turns the raw text of three server replies into typed results, keeping no state between calls.
 * The address reader trims its text and checks its form; the two list readers look for failure
 * words in the whole body before they hand any of it to JsonHelper. Results start out as invalid
 * or Unreadable and are marked good only after the last check has passed, so an early return
 * already reports the failure.
 */
#include "src/monetisation/crosspromo/ZelvoReplies.h"

#include <utility>

#include "src/shared/JsonHelper.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::ZelvoAds {
namespace {

using Shared::JsonHelper;
using Shared::SharedUtils;

constexpr std::string_view kBlanks = " \t\r\n\f\v";

// Returns a view into the caller's text, so it lives no longer than that text. Text made up of
// blanks alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool HasBlankOrControl(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for 0x20
        // and below without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return true;
    }
    return false;
}

// The part after "http://" or "https://", or nothing for any other scheme.
std::optional<std::string_view> AfterScheme(std::string_view address) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (address.starts_with(scheme)) return address.substr(scheme.size());
    }
    return std::nullopt;
}

// The first line and the second (empty when there is none), each without a final '\r'.
std::pair<std::string_view, std::string_view> FirstTwoLines(std::string_view text) {
    auto line = [](std::string_view rest) {
        // Without a line feed, find gives npos and substr keeps the whole text.
        rest = rest.substr(0, rest.find('\n'));
        if (rest.ends_with('\r')) rest.remove_suffix(1);
        return rest;
    };
    const size_t end = text.find('\n');
    const std::string_view second =
        end == std::string_view::npos ? std::string_view() : line(text.substr(end + 1));
    return {line(text), second};
}

// A plain text replacement that knows nothing of JSON. For {"Id":7} the match is at 2, so {" and
// Project are appended, the search resumes at 4 and the tail ":7} follows.
std::string RenamedIds(std::string_view line) {
    std::string renamed;
    size_t from = 0;
    for (size_t at = line.find("Id"); at != std::string_view::npos; at = line.find("Id", from)) {
        renamed.append(line.substr(from, at - from)).append("Project");
        from = at + 2;
    }
    renamed.append(line.substr(from));
    return renamed;
}

}  // namespace

BaseAddressReply ReadBaseAddressReply(std::string_view body) {
    const std::string_view address = Trimmed(body);
    const auto rest = AfterScheme(address);
    // A host must follow the scheme: "http://" alone or "http:///x" is no address.
    if (!rest || rest->empty() || rest->front() == '/' || HasBlankOrControl(address)) return {};
    std::string withSlash(address);
    if (!withSlash.ends_with('/')) withSlash += '/';
    return {true, std::move(withSlash)};
}

ProjectsReply ReadProjectsReply(std::string_view body) {
    ProjectsReply reply;
    if (SharedUtils::HasError_Kesh(body)) {
        reply.outcome = ProjectsReplyOutcome::ErrorWord;
        return reply;
    }
    if (body.find(kNoPromoMessage) != std::string_view::npos) {
        reply.outcome = ProjectsReplyOutcome::NoPromoMessage;
        return reply;
    }
    // Text after the second line is ignored.
    const auto [first, second] = FirstTwoLines(body);
    const auto ids = JsonHelper::FromJson<CrossPromoId>(RenamedIds(first));
    if (!ids) {
        reply.problem = "its first line is not a \"Data\" list of project ids";
        return reply;
    }
    auto promos = JsonHelper::FromJson<PromoText>(second);
    if (!promos) {
        reply.problem = "its second line is not a \"Data\" list of promo messages";
        return reply;
    }
    // Set only once both lists are read, so an Unreadable reply never carries projects.
    reply.outcome = ProjectsReplyOutcome::Projects;
    for (const CrossPromoId& id : *ids)
        reply.projects.push_back(id.Project);
    reply.promos = std::move(*promos);
    return reply;
}

AdUrlsReply ReadAdUrlsReply(std::string_view body) {
    AdUrlsReply reply;
    if (SharedUtils::HasError_Kesh(body)) {
        reply.outcome = AdUrlsReplyOutcome::ErrorWord;
        return reply;
    }
    auto rows = JsonHelper::FromJson<CrossPromoURL>(body);
    if (!rows) return reply;
    reply.outcome = AdUrlsReplyOutcome::Rows;
    reply.rows = std::move(*rows);
    return reply;
}

}  // namespace ZelvoInteractive::ZelvoAds
