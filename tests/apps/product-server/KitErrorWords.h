// How the clients tell a refusal from data: the kits' own tests of a reply, called here, so
// that a reworded server sentence the clients would take for data fails a test. The
// identifier exchange's test is not in the kits yet and is written out below.
#pragma once

#include <string>

#include "src/shared/SharedUtils.h"

namespace ProductServerTest {

inline bool Contains(const std::string& text, const std::string& word) {
    return text.find(word) != std::string::npos;
}

// The game kit's own test; the placements reply is read with ignoreFailed set.
inline bool HasErrorVrenn(const std::string& reply, bool ignoreFailed) {
    return ZelvoInteractive::Shared::SharedUtils::HasError_Vrenn(reply, ignoreFailed);
}

// The monetisation library's own test (privacy addresses, cross-promotion).
inline bool HasErrorKesh(const std::string& reply) {
    return ZelvoInteractive::Shared::SharedUtils::HasError_Kesh(reply);
}

// The identifier exchange's own test, by exact words.
inline bool IsAdIdFailure(const std::string& reply) {
    return Contains(reply, "Failed") || Contains(reply, "Invalid") || Contains(reply, "No Data");
}

}  // namespace ProductServerTest
