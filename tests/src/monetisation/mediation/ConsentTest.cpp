// Privacy consent and region detection against the product server's region endpoint and brand
// addresses, with the game's consent dialogues.
#include "src/monetisation/mediation/Kesh_PrivacyConsent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/interface/PressButton.h"
#include "engine/io/Application.h"
#include "tests/engine/net/TestServer.h"
#include "tests/src/monetisation/mediation/CoreTestSupport.h"

namespace {

using namespace MediationTest;
using Engine::LogCapture;
using Engine::LogLevel;

// The fixture runs the core's start-up through its consent step and reads the outcome in four
// places: the stored "ConsentGiven" value, the dialogue, the game's time scale and what the ad
// network was told. A stored 1 means consent and 2 means none; a missing key makes the chain
// detect the region first. Most tests use FirstStart() on the fixture's runtime and then press the
// dialogue's buttons by name. The tests that need several starts build a fresh Runtime for each
// pass over the same data directory.
class ConsentTest : public CoreFixture {
  protected:
    // Returns 0 when nothing is stored, which is neither of the two consent values.
    int Stored() { return runtime_.Service<Engine::KeyValueStore>().GetInt("ConsentGiven", 0); }
    bool Stored(int value) {
        // Requires the key itself to exist, so the fallback 0 of the other overload can't pass for
        // a stored value.
        return runtime_.Service<Engine::KeyValueStore>().HasKey("ConsentGiven") &&
               Stored() == value;
    }
    // Goes through Plexa::Instance(), so a core must have been made before this is called.
    Kesh_PrivacyConsent& Privacy() { return *Plexa::Instance()->Privacy(); }
    void Press(const char* name) {
        std::string error;
        EXPECT_TRUE(Engine::PressButtonByName(runtime_, name, error)) << error;
    }
    // A first start: nothing stored; the core runs until the consent is settled or asked.
    Plexa* FirstStart() {
        Plexa* core = MakeCore();
        core->Initialize();
        // Either outcome ends the wait: a region was determined, or the dialogue is open. A
        // detection that ends as Unknown without a dialogue meets neither condition, so the test
        // of failing region services waits for a log line instead.
        EXPECT_TRUE(StepUntil([&] {
            return Privacy().Region != Kesh_PrivacyConsent::EEARegionStatus::Unknown ||
                   Privacy().IsDialogueShown();
        }));
        return core;
    }
};

TEST_F(ConsentTest, OutsideTheEeaConsentIsGivenWithoutADialogue) {
    LogCapture capture;
    Plexa* core = FirstStart();
    // FirstStart() returns once the region is known, which can be before the network is up, so the
    // rest of the chain is stepped here.
    ASSERT_TRUE(StepUntil([&] { return core->IsInitialized(); }));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Coinvey: Starting region detection."));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Coinvey: Region Status : NotInEEA"));
    EXPECT_TRUE(Stored(1));
    EXPECT_FALSE(Privacy().IsDialogueShown());
    EXPECT_TRUE(core->ConsentGiven);
    // The do-not-sell flag is the inverse of the consent: "false" here, where consent was given,
    // and "true" after a refusal. It is also the first metadata the network receives.
    EXPECT_EQ(Agent().MetaData().front(),
              std::make_pair(std::string("do_not_sell"), std::string("false")));
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 1.0f);
}

TEST_F(ConsentTest, InsideTheEeaClosingWithoutAcceptingKeepsConsentOff) {
    // Must come before FirstStart(), which runs the detection.
    Stage({"region", "set", "--eea", "on"});
    Plexa* core = FirstStart();
    ASSERT_TRUE(Privacy().IsDialogueShown());
    EXPECT_EQ(Privacy().Region, Kesh_PrivacyConsent::EEARegionStatus::InEEA);
    // The refusal is stored as soon as the dialogue opens, before any answer, so closing without
    // accepting has only to leave it in place.
    EXPECT_TRUE(Stored(2));
    // The game all but stops behind the dialogue; the network waits for the answer.
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 0.001f);
    // Two seconds is far longer than the network's 0.1 second start delay, so an app key still
    // empty afterwards shows that its start is held back and not merely slow.
    Step(2);
    EXPECT_EQ(Agent().AppKey(), "");
    Press("CloseConsentDialogue");
    EXPECT_FALSE(Privacy().IsDialogueShown());
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return core->IsInitialized(); }));
    EXPECT_TRUE(Stored(2));
    EXPECT_FALSE(core->ConsentGiven);
    EXPECT_EQ(Agent().Consent(), false);
    EXPECT_EQ(Agent().MetaData().front(),
              std::make_pair(std::string("do_not_sell"), std::string("true")));
}

TEST_F(ConsentTest, AcceptingStoresConsentAndTheNextStartAsksNothing) {
    Stage({"region", "set", "--eea", "on"});
    Plexa* core = FirstStart();
    ASSERT_TRUE(Privacy().IsDialogueShown());
    // Accepting replaces the 2 stored when the dialogue opened with 1, and lets the waiting chain
    // go on to the network.
    Press("AcceptConsentStatus");
    ASSERT_TRUE(StepUntil([&] { return core->IsInitialized(); }));
    EXPECT_TRUE(Stored(1));
    EXPECT_TRUE(core->ConsentGiven);
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 1.0f);
}

TEST_F(ConsentTest, SecondStartUsesTheStoredValueWithoutDetectionOrDialogue) {
    // Both stored values are tried, each in a runtime of its own; `core` belongs to that runtime
    // and is gone at the end of the pass.
    for (int stored : {2, 1}) {
        SCOPED_TRACE(stored);
        // With the region set to the EEA, a detection would lead to the dialogue. Seeing neither
        // shows that the stored value alone decided.
        Stage({"region", "set", "--eea", "on"});
        Engine::Runtime runtime;  // a later run of the game, same data directory
        Content::RegisterAll(runtime);
        ZelvoInteractive::Shared::ServerAddresses::Current().productServer = server_.BaseUrl();
        runtime.Service<Engine::KeyValueStore>().SetInt("ConsentGiven", stored);
        runtime.Service<IronSourceAgent>().Configure(FastNetwork());
        LogCapture capture;
        Plexa* core = nullptr;
        runtime.Construct([&] { core = runtime.CreateObject("Plexa")->AddComponent<Plexa>(); });
        core->Initialize();
        EXPECT_TRUE(TestSupport::StepUntil(runtime, [&] { return core->IsInitialized(); }));
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "Coinvey: Region detection not required."));
        EXPECT_FALSE(capture.Contains(LogLevel::Info, "Starting region detection."));
        EXPECT_FALSE(core->Privacy()->IsDialogueShown());
        // A stored 2 must give false and a stored 1 true.
        EXPECT_EQ(core->ConsentGiven, stored == 1);
    }
}

TEST_F(ConsentTest, ReopenedFromTheMenuOutsideTheEeaClosingKeepsConsent) {
    Plexa* core = FirstStart();
    ASSERT_TRUE(StepUntil([&] { return core->IsInitialized(); }));
    core->ShowConsentDialogue();
    EXPECT_TRUE(Privacy().IsDialogueShown());
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 0.001f);
    // Opened after the first chain has finished, so the line awaited below can only come from the
    // run that hiding the dialogue starts.
    LogCapture capture;
    Press("CloseConsentDialogue");
    // Closing without accepting keeps whatever was stored: 1 here, where the region had already
    // given consent, but 2 inside the EEA.
    EXPECT_TRUE(Stored(1));
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 1.0f);
    // Every hide runs the chain again with the consent then stored.
    ASSERT_TRUE(StepUntil([&] {
        return capture.Contains(LogLevel::Info, "Coinvey: Mediation data fetched from server !");
    }));
    EXPECT_TRUE(core->ConsentGiven);
}

TEST_F(ConsentTest, DialogueOverAPausedGameLeavesItPaused) {
    Plexa* core = FirstStart();
    ASSERT_TRUE(StepUntil([&] { return core->IsInitialized(); }));
    // A scale other than 1 shows that hiding restores the value found when the dialogue opened:
    // 0.01 goes to 0.001 while it is shown and back to 0.01, not to 1.
    runtime_.GetTime().timeScale = 0.01f;  // the pause menu's scale
    core->ShowConsentDialogue();
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 0.001f);
    Press("AcceptConsentStatus");
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 0.01f);
    // Hiding a dialogue that is not open leaves the scale alone.
    core->HideConsentDialogue();
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 0.01f);
}

TEST_F(ConsentTest, LinksOpenTheBrandsAddressesFromTheServer) {
    Plexa* core = FirstStart();
    // The addresses come from the server and may arrive after the region is settled. Pressing a
    // link before then would have no address to open.
    ASSERT_TRUE(StepUntil([&] { return !Privacy().tosURL.empty(); }));
    core->ShowConsentDialogue();
    Press("OpenPrivacyURL");
    Press("OpenTermsofServiceURL");
    EXPECT_TRUE(Privacy().IsDialogueShown());  // the links leave the dialogue open
    const auto& opened = runtime_.Service<Engine::Application>().OpenedUrls();
    // The order follows the two presses above: privacy first, then terms.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://amberfall.example/privacy",
                                                "https://amberfall.example/terms"}));
}

TEST_F(ConsentTest, RegionServiceDownOrGarbageCountsAsUnknownAndConsent) {
    EngineTest::TestServer garbage;
    // Limits each connection to one request, so no connection is kept for the next one.
    garbage.Routes().set_keep_alive_max_count(1);
    garbage.Routes().Get("/getconfig/pubvendors",
                         [](const httplib::Request&, httplib::Response& r) {
                             r.set_content("<html>not json", "text/html");
                         });
    // Valid JSON without any region fields. It parses, so it gives the plain Unknown line and not
    // the error line of the HTML body above.
    garbage.Routes().Get("/empty/getconfig/pubvendors",
                         [](const httplib::Request&, httplib::Response& r) {
                             r.set_content("{}", "application/json");
                         });
    garbage.Start();
    // The three cases are a loopback port where no server is expected to answer, a reply that is
    // not JSON, and an empty JSON object. The first two share the same error line.
    struct Case {
        std::string address;
        const char* line;
    } cases[] = {
        {"http://127.0.0.1:9/getconfig/pubvendors",
         "Region Status : Validate EEA region status via Google service error: "},
        {garbage.Url("/getconfig/pubvendors"),
         "Region Status : Validate EEA region status via Google service error: "},
        {garbage.Url("/empty/getconfig/pubvendors"), "Region Status : Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Engine::Runtime runtime;
        Content::RegisterAll(runtime);
        auto& addresses = ZelvoInteractive::Shared::ServerAddresses::Current();
        addresses.productServer = server_.BaseUrl();
        addresses.regionService = c.address;
        // The passes share one data directory and each ends with consent stored as 1. Without this
        // clearing, the next pass would find that value and skip the detection.
        runtime.Service<Engine::KeyValueStore>().DeleteAll();
        LogCapture capture;
        Plexa* core = nullptr;
        runtime.Construct([&] { core = runtime.CreateObject("Plexa")->AddComponent<Plexa>(); });
        core->Initialize();
        // The wait is bounded by real time, 30 seconds, because the requests take real time while
        // each step advances the game by a sixtieth of a second. If the deadline passes, the loop
        // just ends and the checks below report what is missing.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!capture.Contains(LogLevel::Info, "Coinvey: Initializing Mediation!") &&
               std::chrono::steady_clock::now() < deadline) {
            runtime.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(capture.Contains(LogLevel::Info, std::string("Coinvey: ") + c.line));
        EXPECT_EQ(core->Privacy()->Region, Kesh_PrivacyConsent::EEARegionStatus::Unknown);
        // The fallback is 0, so reading 1 proves that consent was stored although the region
        // stayed Unknown.
        EXPECT_EQ(runtime.Service<Engine::KeyValueStore>().GetInt("ConsentGiven", 0), 1);
        EXPECT_FALSE(core->Privacy()->IsDialogueShown());
    }
}

}  // namespace
