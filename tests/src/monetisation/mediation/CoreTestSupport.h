#pragma once
// A runtime with the game's content, a data directory of its own, the real product server on
// loopback and a fast substitute network, for the mediation core and the consent component.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/log/Log.h"
#include "platform/admob/MobileAds.h"
#include "platform/ironsource/IronSourceAgent.h"
#include "src/monetisation/mediation/Kesh_PrivacyConsent.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/ServerAddresses.h"
#include "src/shared/SharedUtils.h"
#include "src/shared/VrennSettings.h"
#include "tests/apps/product-server/ServerProcess.h"
#include "tests/src/shared/SharedDataSnapshot.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempFolder.h"

namespace MediationTest {

using Platform::IronSource::IronSourceAgent;
using ZelvoInteractive::Plexa::Kesh_PrivacyConsent;
using ZelvoInteractive::Plexa::Plexa;

// Short network delays, far below the pacing and ad delays the tests look at.
inline Platform::IronSource::SubstituteSettings FastNetwork() {
    return {.initDelay = 0.1f,
            .bannerLoadDelay = 0.1f,
            .interstitialLoadDelay = 0.2f,
            .rewardedLoadDelay = 0.3f,
            .openDelay = 0.1f,
            .rewardedLength = 2.0f};
}

// The lines of the monetisation log channel, without its prefix, in order.
inline std::vector<std::string> KeshLines(const Engine::LogCapture& capture) {
    std::vector<std::string> lines;
    const std::string prefix = "Coinvey: ";
    for (const Engine::LogEntry& entry : capture.Entries()) {
        if (entry.message.rfind(prefix, 0) == 0)
            lines.push_back(entry.message.substr(prefix.size()));
    }
    return lines;
}

class CoreFixture : public testing::Test {
  protected:
    CoreFixture() {
        Engine::Files::SetDataDirectory(folder_.Path());
        using ZelvoInteractive::Shared::SharedUtils;
        SharedUtils::ProjectID = 1001;
        SharedUtils::Signature = "a9f3c2e1d4b5";
        SharedUtils::EnableLogs = true;
        SharedUtils::TestAds = false;
    }

    void SetUp() override {
        ASSERT_NE(server_.Port(), 0);
        Content::RegisterAll(runtime_);
        ZelvoInteractive::Shared::ServerAddresses::Current().productServer = server_.BaseUrl();
        ZelvoInteractive::Ostrel::Settings::VrennSettings::Instance().EnableAdvertisements = true;
        Agent().Configure(FastNetwork());
        // AdMob's app-open ad would cover the screen at the first load; the tests of the
        // adapter turn the fill back on.
        AdMobClient().SetFill(false);
        AdMobClient().Configure({.initDelay = 0.1f, .loadDelay = 0.2f});
    }

    Platform::AdMob::MobileAds& AdMobClient() {
        return runtime_.Service<Platform::AdMob::MobileAds>();
    }

    IronSourceAgent& Agent() { return runtime_.Service<IronSourceAgent>(); }

    Plexa* MakeCore(const std::string& name = "Plexa") {
        Plexa* core = nullptr;
        runtime_.Construct([&] { core = runtime_.CreateObject(name)->AddComponent<Plexa>(); });
        return core;
    }

    void StoreConsent(int value) {
        runtime_.Service<Engine::KeyValueStore>().SetInt(Kesh_PrivacyConsent::kConsentKey, value);
    }

    // Steps frames, with a little wall-clock time between them for the network, until `done`.
    bool StepUntil(const std::function<bool()>& done) {
        return TestSupport::StepUntil(runtime_, done);
    }
    void Step(float seconds) { runtime_.Advance(seconds); }

    // Runs the chain with consent already stored until the network is initialised and an
    // interstitial is loaded.
    Plexa* StartedCore(int consent = Kesh_PrivacyConsent::kConsentGiven) {
        StoreConsent(consent);
        Plexa* core = MakeCore();
        core->Initialize();
        EXPECT_TRUE(
            StepUntil([&] { return core->IsInitialized() && Agent().IsInterstitialReady(); }));
        return core;
    }

    void Stage(const std::vector<std::string>& args) { ASSERT_EQ(server_.Admin(args), 0); }

    TestSupport::TempFolder folder_;
    SharedTest::SharedDataSnapshot snapshot_;
    ProductServerTest::ServerProcess server_;
    Engine::Runtime runtime_;
};

// Adds a handler to one of the core's static events for as long as it lives.
class Listen {
  public:
    Listen(Engine::Event<>& event, std::function<void()> handler)
        : event_(event), id_(event.Add(std::move(handler))) {}
    ~Listen() { event_.Remove(id_); }
    Listen(const Listen&) = delete;
    Listen& operator=(const Listen&) = delete;

  private:
    Engine::Event<>& event_;
    Engine::CallbackId id_;
};

}  // namespace MediationTest
