#pragma once
// Puts the shared static project data back as it was, so tests that copy settings into it do
// not leak into later tests of the same process.
#include <cstdint>
#include <string>

#include "src/shared/SharedUtils.h"

namespace SharedTest {

struct SharedDataSnapshot {
    using SharedUtils = ZelvoInteractive::Shared::SharedUtils;
    int32_t projectId = SharedUtils::ProjectID;
    std::string signature = SharedUtils::Signature;
    bool enableLogs = SharedUtils::EnableLogs;
    bool testAds = SharedUtils::TestAds;
    ZelvoInteractive::Shared::Brands brand = SharedUtils::Brand;
    ZelvoInteractive::Shared::Platforms platform = SharedUtils::Platform;
    ZelvoInteractive::Shared::ProjectCategory category = SharedUtils::Category;
    ZelvoInteractive::Shared::Orientation orientation = SharedUtils::GameOrientation;

    ~SharedDataSnapshot() {
        SharedUtils::ProjectID = projectId;
        SharedUtils::Signature = signature;
        SharedUtils::EnableLogs = enableLogs;
        SharedUtils::TestAds = testAds;
        SharedUtils::Brand = brand;
        SharedUtils::Platform = platform;
        SharedUtils::Category = category;
        SharedUtils::GameOrientation = orientation;
    }
};

}  // namespace SharedTest
