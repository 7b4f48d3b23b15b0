// How the clients tell a refusal from data, as their own readers test a reply. The server's
// refusals are checked against these, so that a reworded sentence the clients would take for
// data fails a test here.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace ProductServerTest {

inline std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

inline bool Contains(const std::string& text, const std::string& word) {
    return text.find(word) != std::string::npos;
}

// The game kit's test; the placements reply is read with ignoreFailed set.
inline bool HasErrorVrenn(const std::string& reply, bool ignoreFailed) {
    const std::string text = Lower(reply);
    return (!ignoreFailed && Contains(text, "failed")) || Contains(text, "sorry") ||
           Contains(text, "invalid") || Contains(text, "mismatch");
}

// The monetisation library's test (privacy addresses, cross-promotion).
inline bool HasErrorKesh(const std::string& reply) {
    return HasErrorVrenn(reply, false);
}

// The identifier exchange's own test, by exact words.
inline bool IsAdIdFailure(const std::string& reply) {
    return Contains(reply, "Failed") || Contains(reply, "Invalid") || Contains(reply, "No Data");
}

}  // namespace ProductServerTest
