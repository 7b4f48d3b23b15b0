#pragma once
// Readers of the product server's three replies to the cross-promotion service's start-up:
// the base address of the ad files, the promoted projects with their promo messages, and the
// creative rows of those projects. Each takes the body of a reply that arrived with a success
// status and says what it holds; none of them logs, the service decides what to say.
#include <string>
#include <string_view>
#include <vector>

#include "src/monetisation/crosspromo/ZelvoRecords.h"

namespace ZelvoInteractive::ZelvoAds {

struct BaseAddressReply {
    // Whether the body is one http or https address (surrounding blanks aside).
    bool valid = false;
    // The address with a final slash, so the ad folder can be appended to it.
    std::string address;
};

// The body must be a single absolute http(s) address with a host and no blanks or control
// characters inside: an error page or sentence is not an address.
BaseAddressReply ReadBaseAddressReply(std::string_view body);

enum class ProjectsReplyOutcome {
    Projects,        // the two lists were read
    ErrorWord,       // the body holds one of the server's error words
    NoPromoMessage,  // the server has no promo message for these projects
    Unreadable,      // not a project list followed by a message list
};

struct ProjectsReply {
    ProjectsReplyOutcome outcome = ProjectsReplyOutcome::Unreadable;
    // The promoted project ids in server order, and every promo message row.
    std::vector<int32_t> projects;
    std::vector<PromoText> promos;
    // For Unreadable: which part could not be read.
    std::string problem;
};

// Line 1 is a "Data" list of {"Id": n} rows (read with every "Id" of the line renamed to
// "Project"), line 2 a "Data" list of promo message rows. Lines end at a line feed, with or
// without a carriage return before it.
ProjectsReply ReadProjectsReply(std::string_view body);

enum class AdUrlsReplyOutcome {
    Rows,        // the creative rows were read
    ErrorWord,   // the body holds one of the server's error words
    Unreadable,  // not a "Data" list of creative rows
};

struct AdUrlsReply {
    AdUrlsReplyOutcome outcome = AdUrlsReplyOutcome::Unreadable;
    std::vector<CrossPromoURL> rows;
};

AdUrlsReply ReadAdUrlsReply(std::string_view body);

// The marker of a reply whose projects have no promo message.
inline constexpr std::string_view kNoPromoMessage = "No Promo Message Synced";

}  // namespace ZelvoInteractive::ZelvoAds
