#pragma once
// A mediation core started against the real product server on loopback and the substitute
// network, for the level tests that look at the level controller's ad calls: past the
// facade's guards, each call writes the facade's own line, and the analytics events the
// GameAnalytics back-end's, which CallRecorder writes down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/io/KeyValueStore.h"
#include "platform/admob/MobileAds.h"
#include "platform/ironsource/IronSourceAgent.h"
#include "src/monetisation/mediation/Kesh_PrivacyConsent.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/ServerAddresses.h"
#include "src/shared/SharedUtils.h"
#include "src/shared/VrennSettings.h"
#include "tests/apps/product-server/ServerProcess.h"
#include "tests/src/kit/level/LevelTestSupport.h"
#include "tests/support/StepUntil.h"

namespace LevelTest {

class LevelAds {
  public:
    // One server for the whole test program: its seed does not change between tests.
    static ProductServerTest::ServerProcess& Server() {
        static ProductServerTest::ServerProcess server;
        return server;
    }

    // Starts a core in `runtime` and waits until its network is initialised.
    static void Start(Engine::Runtime& runtime) {
        using ZelvoInteractive::Plexa::Kesh_PrivacyConsent;
        using ZelvoInteractive::Plexa::Plexa;
        using ZelvoInteractive::Shared::SharedUtils;
        ASSERT_NE(Server().Port(), 0);
        SharedUtils::ProjectID = 1001;
        SharedUtils::Signature = ProductServerTest::kSignature;
        SharedUtils::EnableLogs = true;
        SharedUtils::TestAds = false;
        ZelvoInteractive::Shared::ServerAddresses::Current().productServer = Server().BaseUrl();
        ZelvoInteractive::Ostrel::Settings::VrennSettings::Instance().EnableAdvertisements = true;
        runtime.Service<Platform::IronSource::IronSourceAgent>().Configure(
            {.initDelay = 0.1f, .bannerLoadDelay = 0.1f, .interstitialLoadDelay = 0.2f});
        // No AdMob fill: its app-open ad would cover the level at the first load.
        runtime.Service<Platform::AdMob::MobileAds>().SetFill(false);
        runtime.Service<Engine::KeyValueStore>().SetInt(Kesh_PrivacyConsent::kConsentKey,
                                                        Kesh_PrivacyConsent::kConsentGiven);
        Plexa* core = Plexa::Instance();
        if (!core) {
            runtime.Construct([&] { core = runtime.CreateObject("Plexa")->AddComponent<Plexa>(); });
        }
        core->Initialize();
        ASSERT_TRUE(TestSupport::StepUntil(runtime, [&] { return core->IsInitialized(); }));
    }
};

}  // namespace LevelTest
