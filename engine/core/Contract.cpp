#include "engine/core/Contract.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"

namespace Engine {

bool ContractHolds(bool holds, std::string_view broken) {
    if (holds) return true;
    const std::string message = "Programmer error: " + std::string(broken);
    if constexpr (kContractChecks) {
        // Straight to standard error: a log capture in a test would swallow the reason.
        std::fprintf(stderr, "%s\n", message.c_str());
        std::fflush(stderr);
        std::abort();
    }
    Log::Error(message);
    return false;
}

}  // namespace Engine
