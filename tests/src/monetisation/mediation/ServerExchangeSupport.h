#pragma once
// A runtime with the mediation settings authored, the shared project id set, and a way to run
// the identifier exchange against a server to its end.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/io/JsonRecord.h"
#include "engine/net/Http.h"
#include "src/monetisation/mediation/KeshSettings.h"
#include "src/monetisation/mediation/ServerAdIds.h"
#include "src/shared/SharedUtils.h"
#include "tests/src/shared/SharedDataSnapshot.h"

namespace MediationTest {

// The seeded demo project's identity on the product server.
inline constexpr int kProjectId = 1001;
inline constexpr const char* kSignature = "a9f3c2e1d4b5";

class ExchangeFixture : public testing::Test {
  protected:
    ExchangeFixture() { ZelvoInteractive::Shared::SharedUtils::ProjectID = kProjectId; }

    void Author(const std::string& json) {
        runtime_.Resources().RegisterValue(ZelvoInteractive::Plexa::KeshSettings::kResourcePath,
                                           std::make_shared<Engine::TextResource>(json));
    }

    // Posts the exchange to `baseUrl`, steps frames until it ends and applies it.
    ZelvoInteractive::Plexa::ServerAdIdsResult ExchangeWith(const std::string& baseUrl) {
        auto request = ZelvoInteractive::Plexa::PostServerAdIdsRequest(client_, baseUrl);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
            runtime_.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(request->IsDone());
        return ZelvoInteractive::Plexa::ApplyServerAdIds(*request);
    }

    // Everything the settings hold, to show a failed exchange changed nothing.
    static std::string Snapshot() {
        return Engine::WriteJson(ZelvoInteractive::Plexa::KeshSettings::Instance());
    }

    SharedTest::SharedDataSnapshot snapshot_;
    Engine::Runtime runtime_;
    Engine::HttpClient& client_ = runtime_.Service<Engine::HttpClient>();
};

}  // namespace MediationTest
