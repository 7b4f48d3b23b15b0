// The main menu with the shipped content: the menu scene, the fade system and the two play
// scenes it leads to. Handlers are called as the menu's buttons call them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "platform/native/AlertDialogs.h"
#include "platform/native/LocalNotifications.h"
#include "platform/native/ShareSheet.h"
#include "src/kit/screens/Vrenn_MainMenu.h"
#include "src/kit/screens/Vrenn_StoreManager.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "src/shared/VrennSettings.h"
#include "tests/src/kit/session/SessionTestSupport.h"
#include "tests/support/StepUntil.h"

namespace {

using namespace ZelvoInteractive;
using Engine::LogCapture;
using Ostrel::Controllers::GameManager;
using Ostrel::Controllers::SaveData;
using Ostrel::Controllers::Vrenn_MainMenu;
using Ostrel::Controllers::Vrenn_SaveSystem;
using Ostrel::Controllers::Vrenn_StoreManager;
using Ostrel::Generic::GameMode;
using Ostrel::Settings::Stage;
using Ostrel::Settings::VrennSettings;
using Platform::Native::AlertDialogs;
using Shared::Platforms;

// Plays the menu through the runtime: a test loads the scene, calls a handler, steps frames and
// then reads the outcome from the active scene, the session and save records, the save file's text
// or the open alert dialog. The content is registered before a test runs, because scenes are
// loaded by name. The notification question and the share dialogs go through one AlertDialogs
// service, so OpenMenu clears the question before a test looks for a dialog of its own. Handlers
// choose the mode and target at once, while the scene change itself needs frames, which Reaches
// supplies.
class MainMenuTest : public SessionTest::SessionFixture {
  protected:
    void SetUp() override { Content::RegisterAll(runtime_); }

    // Opens the menu on the runtime and answers the first start's notification question.
    Vrenn_MainMenu* OpenMenu() {
        Engine::Runtime& runtime = runtime_;
        EXPECT_TRUE(runtime.Scenes().Load("MainMenu"));
        // Gives the scene time to start and to put up its permission question before the code
        // below looks for it.
        runtime.Advance(0.5f);
        // The dialog is matched by title, so a different one is left open for the test to find.
        // With no question open, nothing is pressed.
        if (const auto* open = runtime.Service<AlertDialogs>().Open();
            open && open->Title() == Platform::Native::kPermissionTitle) {
            runtime.Service<AlertDialogs>().Press(Platform::Native::kPermissionAllow);
            runtime.Advance(0.1f);
        }
        // Null when the scene holds no menu, which is why callers assert on the result before
        // using it.
        return runtime.FindObjectOfType<Vrenn_MainMenu>();
    }

    // Through the loading screen into the scene; false when it never opens.
    bool Reaches(const std::string& scene) {
        // Frames have to run here: a mode button starts a fade and a loading scene, so the name
        // does not change inside the handler call.
        return TestSupport::StepUntil(runtime_,
                                      [&] { return runtime_.Scenes().ActiveSceneName() == scene; });
    }

    // Looks the menu up afresh instead of keeping a pointer, because the case loop that uses it
    // reloads the scene for each case. A menu must exist when this is called.
    std::vector<std::string> Visible() {
        return runtime_.FindObjectOfType<Vrenn_MainMenu>()->VisibleButtons();
    }

    // Hands out the shared instance by reference, so an assignment made through it is what the
    // menu sees when it next reads its settings.
    VrennSettings& Settings() { return VrennSettings::Instance(); }
};

TEST_F(MainMenuTest, FirstPlayOpensTheTutorialAndTheMarkerWaitsForTheNextSave) {
    Vrenn_MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->PlayLevelsMode();
    // The marker goes from 0 to 10 in memory inside the handler, before a frame has run. The file
    // is a separate matter, checked below.
    EXPECT_EQ(SaveData::Instance()->tempLevel, 10);
    EXPECT_TRUE(Reaches("GamePlayTutorial"));
    EXPECT_EQ(GameManager::Instance().SessionStartScene, Ostrel::Generic::Scenes::MainMenu);
    // Nothing has saved yet: the file still sends the next launch to the tutorial.
    EXPECT_NE(SessionTest::ReadFile(SavePath()).find("\"tempLevel\": 0"), std::string::npos);

    Vrenn_SaveSystem::SaveProgress();  // as winning the level does
    // The search text includes the blank after the colon, so the two checks cannot be confused: a
    // saved 10 has a 1 after that blank and does not match the text ending in 0.
    EXPECT_NE(SessionTest::ReadFile(SavePath()).find("\"tempLevel\": 10"), std::string::npos);
}

TEST_F(MainMenuTest, LaunchAfterTheMarkerWasSavedOpensTheCity) {
    // The file an earlier run left after its first level.
    SaveData::SetInstance(std::make_shared<SaveData>());
    // Has to be set before SaveProgress, which writes the current record to the file.
    SaveData::Instance()->tempLevel = 10;
    ASSERT_TRUE(Vrenn_SaveSystem::SaveProgress());
    // Drops the record from memory, so the 10 has to come back from the file. Without this the
    // test would pass on the value still held in memory.
    SaveData::SetInstance(nullptr);
    Vrenn_MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->PlaySandboxMode();
    // The target is already chosen when the handler returns; the frames run by Reaches below carry
    // the change out.
    EXPECT_EQ(menu->nextScene, Ostrel::Generic::Scenes::GamePlayScene);
    EXPECT_TRUE(Reaches("GamePlayScene"));
    EXPECT_EQ(GameManager::Instance().CurrentGameMode, GameMode::SandboxMode);
}

TEST_F(MainMenuTest, TwoModeButtonsPressedQuicklyStartOneChangeInTheFirstMode) {
    std::vector<std::string> entered;
    runtime_.Scenes().onActiveSceneChanged.Add(
        [&entered](const std::string&, const std::string& next) { entered.push_back(next); });
    Vrenn_MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Opening the menu was itself a scene change and may have been recorded, so the list is
    // emptied to hold just what the buttons cause.
    entered.clear();
    menu->PlaySurvivalMode();
    // Pressed in the same frame as the first button, with the change requested but not yet begun.
    menu->PlaySandboxMode();
    runtime_.Advance(0.05f);
    // By now the change is under way and the menu may be gone with its scene, so it is looked up
    // again instead of going through the old pointer.
    if (Vrenn_MainMenu* still = runtime_.FindObjectOfType<Vrenn_MainMenu>())
        still->PlayLevelsMode();
    EXPECT_TRUE(Reaches("GamePlayTutorial"));
    // A second change that had been queued by mistake would show up in the list during this extra
    // second.
    runtime_.Advance(1.0f);
    EXPECT_EQ(GameManager::Instance().CurrentGameMode, GameMode::SurvivalMode);
    // Compares the whole list in order: one loading screen and one target. A second accepted press
    // would add entries or change the mode checked above.
    EXPECT_EQ(entered, (std::vector<std::string>{"LoadingScreen", "GamePlayTutorial"}));
}

// A build without the tutorial scene: the first play fails behind the fader, which clears again
// over the same menu with one error, and the next mode button starts its change.
TEST_F(MainMenuTest, AFailedSceneChangeLeavesTheMenuUsable) {
    // Must report true; otherwise there was no such scene to take away and the failure below would
    // have another cause.
    ASSERT_TRUE(runtime_.Scenes().Unregister("GamePlayTutorial"));
    Vrenn_MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->EnableLoadingScreen = false;  // straight to the target, so the menu's own change fails
    LogCapture capture;
    menu->PlayLevelsMode();
    // The flag is up while a change is being made. Once it drops, the menu has given the change up
    // and accepts a button again.
    ASSERT_TRUE(TestSupport::StepUntil(runtime_, [&] { return !menu->StartLoadNextScene; }));
    runtime_.Advance(1.0f);
    EXPECT_EQ(runtime_.Scenes().ActiveSceneName(), "MainMenu");
    // The same pointer shows that the menu was kept and not loaded a second time.
    EXPECT_EQ(runtime_.FindObjectOfType<Vrenn_MainMenu>(), menu);
    // Exactly one error means that the failed load is not tried again on later frames.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error, "is not registered"), 1);
    // The failed first play had already set the tutorial marker in memory, so this press goes to
    // the city and not back to the missing tutorial.
    menu->PlaySandboxMode();
    EXPECT_TRUE(menu->StartLoadNextScene);
    EXPECT_EQ(menu->nextScene, Ostrel::Generic::Scenes::GamePlayScene);
    EXPECT_TRUE(Reaches("GamePlayScene"));
    EXPECT_EQ(GameManager::Instance().CurrentGameMode, GameMode::SandboxMode);
}

TEST_F(MainMenuTest, ButtonsShowByPlatformLinksStageAndModes) {
    struct Case {
        const char* name;
        Platforms platform;
        std::string facebook;
        Stage stage;
        bool survival;
        std::vector<std::string> visible;
    };
    // The expected lists are compared in order. ResetGame appears in the two TESTING cases and is
    // gone in PRODUCTION, and Facebook needs a fetched link as well as a platform that has links.
    const std::vector<Case> cases = {
        {"google with a page",
         Platforms::Google,
         "https://facebook.example/superhero",
         Stage::TESTING,
         true,
         {"PlayLevelsMode", "PlaySurvivalMode", "PlaySandboxMode", "RateGame", "ShareGame",
          "OpenMoreGames", "ResetGame", "Facebook"}},
        {"placeholder link, production, no survival",
         Platforms::Amazon,
         "Not Fetched",
         Stage::PRODUCTION,
         false,
         {"PlayLevelsMode", "PlaySandboxMode", "RateGame", "ShareGame", "OpenMoreGames"}},
        // UDP has no links at all: rate, more games, share and social all go.
        {"udp",
         Platforms::UDP,
         "https://facebook.example/superhero",
         Stage::TESTING,
         true,
         {"PlayLevelsMode", "PlaySurvivalMode", "PlaySandboxMode", "ResetGame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().Platform = c.platform;
        Settings().ProjectStage = c.stage;
        // Google and Amazon get the same links, so a case differs by platform alone. The other two
        // fields hold an empty text and the placeholder, and neither brings up a button.
        for (auto* links : {&Settings().SocialMedia_Google, &Settings().SocialMedia_Amazon})
            *links = {c.facebook, "", "Not Fetched"};
        // Loaded after the settings are written, so the new menu builds its buttons from this
        // case's values.
        ASSERT_TRUE(runtime_.Scenes().Load("MainMenu"));
        runtime_.Advance(0.1f);
        Vrenn_MainMenu* menu = runtime_.FindObjectOfType<Vrenn_MainMenu>();
        ASSERT_NE(menu, nullptr);
        // The flag belongs to the menu object, so it can be changed only after the load, and the
        // buttons are then built again. The next case loads a new menu, where survival is on
        // again.
        if (!c.survival) {
            menu->EnableSurvivalMode = false;
            menu->InitializeController();
        }
        EXPECT_EQ(Visible(), c.visible);
    }
}

TEST_F(MainMenuTest, ResetInTestingBringsBackLevelOneNoCoinsAndTheTutorial) {
    Vrenn_MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    SaveData::Instance()->Level = 6;
    // Set to the value that skips the tutorial, so reaching the tutorial at the end proves that
    // the reset cleared it.
    SaveData::Instance()->tempLevel = 10;
    SaveData::AddCoins(250);
    menu->ResetGame();
    EXPECT_EQ(SaveData::Instance()->Level, 1);
    EXPECT_EQ(SaveData::Instance()->Coins, 0);
    // No save is made by the test, so finding zero coins in the file shows that the reset writes
    // it.
    EXPECT_NE(SessionTest::ReadFile(SavePath()).find("\"Coins\": 0"), std::string::npos);
    menu->PlayLevelsMode();
    EXPECT_TRUE(Reaches("GamePlayTutorial"));
}

TEST_F(MainMenuTest, SharingDoneThanksThePlayerAndCancelledShowsNothing) {
    Vrenn_MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    AlertDialogs& dialogs = runtime_.Service<AlertDialogs>();
    menu->ShareGame();
    runtime_.Advance(0.1f);
    ASSERT_NE(dialogs.Open(), nullptr);
    EXPECT_EQ(dialogs.Open()->Title(), Platform::Native::kShareTitle);
    const std::string product = runtime_.Service<Engine::Application>().ProductName();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check. What follows the fixed text, such as a link, is left open.
    EXPECT_EQ(
        dialogs.Open()->Message().rfind(product + "\n Get this game now , It is awesome !", 0), 0u)
        << dialogs.Open()->Message();
    ASSERT_TRUE(dialogs.Press(Platform::Native::kShareCancel));
    runtime_.Advance(0.1f);
    EXPECT_EQ(dialogs.Open(), nullptr);

    // Sharing again on the same menu also shows that a cancelled share leaves nothing behind that
    // blocks the next one.
    menu->ShareGame();
    runtime_.Advance(0.1f);
    ASSERT_TRUE(dialogs.Press(Platform::Native::kShareConfirm));
    runtime_.Advance(0.1f);
    ASSERT_NE(dialogs.Open(), nullptr);
    EXPECT_EQ(dialogs.Open()->Title(), "Share Successfull");
    EXPECT_EQ(dialogs.Open()->Message(), "Thank you for sharing our game.");
    ASSERT_EQ(dialogs.Open()->Buttons().size(), 1u);
    EXPECT_TRUE(dialogs.Press("Ok"));
}

TEST_F(MainMenuTest, RatingFollowsThePlatform) {
    Settings().RateUs_Amazon = "https://amazon.example/superhero";
    struct Case {
        Platforms platform;
        int reviews;
        std::vector<std::string> opened;
    };
    // Google and Apple ask for a review inside the app, Amazon opens its page, and UDP does
    // neither.
    const Case cases[] = {{Platforms::Google, 1, {}},
                          {Platforms::Apple, 1, {}},
                          {Platforms::Amazon, 0, {"https://amazon.example/superhero"}},
                          {Platforms::UDP, 0, {}}};
    Vrenn_MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(Shared::NameOf(c.platform));
        Settings().Platform = c.platform;
        // The list of opened addresses grows over the whole test, so its length before the call
        // marks where this case's part begins. After Amazon has added one address, the UDP case
        // starts behind it and compares an empty part.
        const size_t openedBefore = runtime_.Service<Engine::Application>().OpenedUrls().size();
        LogCapture log;
        menu->RateGame();
        runtime_.Advance(0.1f);
        EXPECT_EQ(log.CountAny("In-app review requested"), c.reviews);
        const auto& opened = runtime_.Service<Engine::Application>().OpenedUrls();
        EXPECT_EQ(std::vector<std::string>(opened.begin() + openedBefore, opened.end()), c.opened);
    }
}

TEST_F(MainMenuTest, StoreAndExitDialog) {
    Vrenn_MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Vrenn_StoreManager* store = Vrenn_StoreManager::Instance();
    ASSERT_NE(store, nullptr);
    Engine::SceneObject* panel = store->StorePanel.Get();
    ASSERT_NE(panel, nullptr);
    {
        // The store object still exists here but is switched off, so the menu has to log the
        // message and leave the panel closed.
        store->SetEnabled(false);
        LogCapture log;
        menu->OpenGameStore();
        EXPECT_EQ(log.CountAny("Ostrel: Vrenn_StoreManager is not present in the scene or it is "
                               "disabled: OpenGameStore()"),
                  1);
        EXPECT_FALSE(panel->ActiveSelf());
        // Switched on again so that the next call takes the working path.
        store->SetEnabled(true);
    }
    menu->OpenGameStore();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 1) << "the menu's store stops no time";
    store->CloseStore();

    Engine::SceneObject* exitScreen = menu->MainMenuUI.ExitScreen.Get();
    ASSERT_NE(exitScreen, nullptr);
    EXPECT_FALSE(exitScreen->ActiveSelf());
    menu->OpenExitScreen();
    EXPECT_TRUE(exitScreen->ActiveSelf());
    menu->CloseExitScreen();
    EXPECT_FALSE(exitScreen->ActiveSelf());
    // Opening and closing the exit screen must not start a scene change, which would block the
    // mode buttons.
    EXPECT_FALSE(menu->StartLoadNextScene);
}

}  // namespace
