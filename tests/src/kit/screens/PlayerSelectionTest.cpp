/*
 * Tests choosing and buying heroes on a screen built in code. Open writes the settings, starts the
 * session, sets level and coins in the save record and loads a scene whose builder connects the
 * selection component to its texts, buttons and bars. Tests then page or buy and check the
 * widgets, the save data, the log, the dialogs or the fade system's target. The screen counts
 * heroes from 0, while the log text and GameManager count from 1. The last test uses the shipped
 * scenes instead and follows the choice into a level.
 */
#include "src/kit/screens/Vrenn_PlayerSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "platform/native/AlertDialogs.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "tests/src/kit/level/LevelTestSupport.h"

namespace {

using LevelTest::GameMode;
using LevelTest::LogCapture;
using LevelTest::LogLevel;
using LevelTest::SaveData;
using LevelTest::Scenes;
using ZelvoInteractive::Ostrel::Controllers::FadeSystem;
using ZelvoInteractive::Ostrel::Controllers::PlayerAttributes;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_PlayerSelection;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_SaveSystem;
using ZelvoInteractive::Ostrel::Generic::ItemPurchaseTypes;

constexpr float kFrame = 1.0f / 60.0f;

// Builds the lock text from the name, so a test can tell whose text is shown. Price and level stay
// 0 unless the purchase type needs them.
PlayerAttributes Hero(std::string name, ItemPurchaseTypes type, int32_t price = 0,
                      int32_t level = 0) {
    PlayerAttributes hero;
    hero.PlayerName = std::move(name);
    hero.PlayerInfo = hero.PlayerName + " is locked";
    // Two values, to match the two bars that Open makes. They are shown as parts of 100, so the
    // bars read 0.5 and 1.0.
    hero.Attributes = {50, 100};
    hero.PurchaseType = type;
    hero.VirtualItemPrice = price;
    hero.LevelRequired = level;
    return hero;
}

// Free, opened at level 5, bought for 500 coins.
std::vector<PlayerAttributes> ThreeHeroes() {
    // The order fixes the indexes used below: 0 is free, 1 needs a level and 2 is for sale, so two
    // SelectNext calls reach the purchase button.
    return {Hero("Free", ItemPurchaseTypes::None),
            Hero("Levelled", ItemPurchaseTypes::LevelBased, 0, 5),
            Hero("Bought", ItemPurchaseTypes::VirtualItem, 500)};
}

class PlayerSelectionTest : public LevelTest::LevelFixture {
  protected:
    // Saves the level and coins, then opens a hero selection with `heroes` and two bars.
    Vrenn_PlayerSelection& Open(const std::string& settings, int32_t level, int32_t coins,
                                std::vector<PlayerAttributes> heroes = ThreeHeroes()) {
        // Written before InitializeGame, so the session starts with this test's locking rule.
        AuthorSettings(settings);
        Manager().InitializeGame();
        // Level and coins are written into the record after the session has started and before the
        // scene loads, so the screen works out its locks from them.
        SaveData::Instance()->Level = level;
        SaveData::Instance()->Coins = coins;
        // The list is captured by value because the registered builder outlives this call, while
        // the parameter does not.
        Runtime().Scenes().Register("Heroes", [heroes](Engine::Runtime& runtime) {
            Engine::SceneObject* root = runtime.CreateObject("Screen");
            auto* screen = root->AddComponent<Vrenn_PlayerSelection>();
            screen->Players = heroes;
            // Models can be made only once a runtime is at hand, so they are added here to the
            // screen's own copy of the heroes, taken by reference so that the assignment stays.
            for (PlayerAttributes& hero : screen->Players)
                hero.PlayerObject = runtime.CreateObject(hero.PlayerName + " model", root);
            auto& ui = screen->SelectionUI;
            const auto text = [&](const char* name) {
                return runtime.CreateObject(name, root)->AddComponent<Engine::Text>();
            };
            const auto button = [&](const char* name) {
                return runtime.CreateObject(name, root)->AddComponent<Engine::Button>();
            };
            ui.PlayerName = text("PlayerName");
            ui.PlayerInfoText = text("PlayerInfoText");
            // The lock text's own object, so hiding the lock hides its text too.
            ui.PlayerInfoObject = &ui.PlayerInfoText->GetSceneObject();
            ui.CoinsAmount = text("CoinsAmount");
            ui.PurchaseButton_Virtual = button("PurchasePlayerVirtual");
            ui.PurchaseAmount_Virtual = text("PurchaseAmount_Virtual");
            // The number must equal the number of attributes per hero; a difference is logged as
            // an error.
            for (int k = 0; k < 2; ++k)
                ui.AtrributeFillBars.emplace_back(
                    runtime.CreateObject("Bar", root)->AddComponent<Engine::Picture>());
            ui.PlayLevel = button("NextButton");
            ui.NextPlayer = button("SelectNext");
            ui.PreviousPlayer = button("SelectPrevious");
            // A fixed previous scene, so the back button test can show that the mode, and not this
            // field, decides when the target is the main menu.
            screen->PreviousScene = Scenes::LevelSelection;
            screen->NextScene = Scenes::GamePlay;
        });
        Runtime().Scenes().Load("Heroes");
        // Frames let the screen start and fill its widgets before a test reads them.
        Runtime().Step(kFrame);
        Runtime().Step(kFrame);
        // The reference belongs to the scene just loaded. A test that calls Open again has to use
        // the new one.
        return *Runtime().FindObjectOfType<Vrenn_PlayerSelection>();
    }

    Platform::Native::AlertDialogs& Dialogs() {
        return Runtime().Service<Platform::Native::AlertDialogs>();
    }

    // An unset reference counts as not shown, so the caller needs no check for it.
    static bool Shown(const Engine::Ref<Engine::SceneObject>& object) {
        return object && object->ActiveSelf();
    }
    // Asks whether the button is visible, which is separate from whether it can be pressed.
    static bool PurchaseShown(const Vrenn_PlayerSelection& screen) {
        return screen.SelectionUI.PurchaseButton_Virtual->GetSceneObject().ActiveSelf();
    }
};

TEST_F(PlayerSelectionTest, WithoutLockingEveryHeroPlaysAndNoLockIsShown) {
    // Level 1 and no coins would keep the second and third heroes locked, so it is the setting
    // alone that opens them here.
    Vrenn_PlayerSelection& screen = Open(R"({"LockPlayers": false})", 1, 0);
    for (int hero = 0; hero < 3; ++hero) {
        SCOPED_TRACE(hero);
        EXPECT_EQ(screen.currentPlayer, hero);
        EXPECT_TRUE(screen.SelectionUI.PlayLevel->Interactable());
        EXPECT_FALSE(Shown(screen.SelectionUI.PlayerInfoObject));
        EXPECT_FALSE(PurchaseShown(screen));
        EXPECT_TRUE(Shown(screen.Players[static_cast<size_t>(hero)].PlayerObject));
        // On the third pass this is called at the last hero and has no effect, as the loop is over
        // by then.
        screen.SelectNext();
    }
}

TEST_F(PlayerSelectionTest, ALevelledHeroOpensAtItsLevel) {
    struct Case {
        int32_t level;
        bool unlocked;
    };
    // The two sides of the required level 5: 4 is still locked and 5 itself is enough.
    for (const Case c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.level);
        // Starts over for each case, since Open sets up the session and the scene again with
        // another level.
        Fresh();
        Vrenn_PlayerSelection& screen = Open(R"({"LockPlayers": true})", c.level, 0);
        screen.SelectNext();
        EXPECT_EQ(screen.SelectionUI.PlayerName->GetText(), "Levelled");
        EXPECT_EQ(screen.SelectionUI.PlayLevel->Interactable(), c.unlocked);
        EXPECT_EQ(Shown(screen.SelectionUI.PlayerInfoObject), !c.unlocked);
        if (!c.unlocked) {
            EXPECT_EQ(screen.SelectionUI.PlayerInfoText->GetText(), "Levelled is locked");
        }
        // Only heroes bought with coins offer the purchase button.
        EXPECT_FALSE(PurchaseShown(screen));
        // Paging on has to hide the previous hero's model, or two would stand on the screen
        // together.
        EXPECT_FALSE(Shown(screen.Players[0].PlayerObject));
    }
}

TEST_F(PlayerSelectionTest, BuyingWithExactlyThePriceUnlocksAndSavesBeforeReporting) {
    // The exact price is the edge case: 500 coins must be enough and leave 0.
    Vrenn_PlayerSelection& screen = Open(R"({"LockPlayers": true})", 1, 500);
    screen.SelectNext();
    screen.SelectNext();
    ASSERT_TRUE(PurchaseShown(screen));
    EXPECT_EQ(screen.SelectionUI.PurchaseAmount_Virtual->GetText(), "500");
    EXPECT_FALSE(screen.SelectionUI.PlayLevel->Interactable());
    // Pressed through the button's own event, which also checks that the screen connected its
    // handler. The next test calls the handler directly.
    screen.SelectionUI.PurchaseButton_Virtual->OnClick().Invoke();
    ASSERT_NE(Dialogs().Open(), nullptr);
    EXPECT_EQ(Dialogs().Open()->Title(), "Player Unlocked");
    EXPECT_EQ(Dialogs().Open()->Message(), "You have unlocked Bought.");
    // Read from the file while the dialog is still open, so the purchase was stored before the
    // player was told of it.
    SaveData saved;
    ASSERT_TRUE(Engine::ReadJson(SessionTest::ReadFile(Vrenn_SaveSystem::SavePath()), saved));
    EXPECT_EQ(saved.Coins, 0);
    // Asserted before the index below, which needs a third entry.
    ASSERT_EQ(saved.PlayersData.size(), 3u);
    EXPECT_TRUE(saved.PlayersData[2].isUnlocked);
    // No paging took place after the purchase, so the screen must have refreshed itself.
    EXPECT_TRUE(screen.SelectionUI.PlayLevel->Interactable());
    EXPECT_FALSE(PurchaseShown(screen));
    EXPECT_EQ(screen.SelectionUI.CoinsAmount->GetText(), "0");
}

TEST_F(PlayerSelectionTest, TooFewCoinsSayHowManyAreNeededAndChangeNothing) {
    // One coin short of the price, the closest amount that must fail.
    Vrenn_PlayerSelection& screen = Open(R"({"LockPlayers": true})", 1, 499);
    screen.SelectNext();
    screen.SelectNext();
    screen.PurchasePlayerVirtual();
    ASSERT_NE(Dialogs().Open(), nullptr);
    EXPECT_EQ(Dialogs().Open()->Title(), "Purchase Failed");
    // The message gives the full price, not the one coin that is missing.
    EXPECT_EQ(Dialogs().Open()->Message(), "You need 500 coins to buy this item.");
    EXPECT_EQ(SaveData::Instance()->Coins, 499);
    EXPECT_FALSE(SaveData::Instance()->PlayersData[2].isUnlocked);
    EXPECT_FALSE(screen.SelectionUI.PlayLevel->Interactable());
}

TEST_F(PlayerSelectionTest, FlagsStartWithTheFirstHeroUnlockedAndGrowLocked) {
    Open(R"({"LockPlayers": true})", 1, 0);
    std::vector<bool> fresh;
    for (const auto& flag : SaveData::Instance()->PlayersData)
        fresh.push_back(flag.isUnlocked);
    EXPECT_EQ(fresh, (std::vector<bool>{true, false, false}));

    // A record from before a third hero existed keeps its flags and gains a locked one.
    Fresh();
    Manager().InitializeGame();
    using ZelvoInteractive::Ostrel::Controllers::PlayerData;
    // Put in the record before Open, which starts the session again and must keep it. Loading
    // three heroes then leaves the two true flags alone and adds a false one.
    SaveData::Instance()->PlayersData = {PlayerData(true), PlayerData(true)};
    Open(R"({"LockPlayers": true})", 1, 0);
    std::vector<bool> grown;
    for (const auto& flag : SaveData::Instance()->PlayersData)
        grown.push_back(flag.isUnlocked);
    EXPECT_EQ(grown, (std::vector<bool>{true, true, false}));
}

TEST_F(PlayerSelectionTest, PagingPastEitherEndChangesNothing) {
    Vrenn_PlayerSelection& screen = Open(R"({"LockPlayers": true})", 1, 0);
    EXPECT_FALSE(screen.SelectionUI.PreviousPlayer->Interactable());
    EXPECT_TRUE(screen.SelectionUI.NextPlayer->Interactable());
    screen.SelectPrevious();
    EXPECT_EQ(screen.currentPlayer, 0);
    EXPECT_EQ(screen.SelectionUI.PlayerName->GetText(), "Free");
    // Two of the four calls reach the last hero, from 0 to 1 to 2; the other two find no further
    // hero and must leave the index at 2.
    for (int i = 0; i < 4; ++i)
        screen.SelectNext();
    EXPECT_EQ(screen.currentPlayer, 2);
    EXPECT_EQ(screen.SelectionUI.PlayerName->GetText(), "Bought");
    EXPECT_TRUE(screen.SelectionUI.PreviousPlayer->Interactable());
    EXPECT_FALSE(screen.SelectionUI.NextPlayer->Interactable());
}

TEST_F(PlayerSelectionTest, BarsAreFilledOrTheMismatchIsNamed) {
    std::vector<PlayerAttributes> heroes = ThreeHeroes();
    // Three values against two bars, on the second hero only, so the first one still shows a
    // matching pair.
    heroes[1].Attributes = {10, 20, 30};
    // Made before Open, because the first hero is displayed while the screen opens.
    LogCapture capture;
    Vrenn_PlayerSelection& screen = Open(R"({"LockPlayers": true})", 1, 0, heroes);
    // The first hero's 50 and 100 become one half and a full bar.
    EXPECT_FLOAT_EQ(screen.SelectionUI.AtrributeFillBars[0]->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(screen.SelectionUI.AtrributeFillBars[1]->FillAmount(), 1.0f);
    EXPECT_EQ(capture.CountAny("do not match"), 0);
    screen.SelectNext();
    // The message counts from 1, so the hero at index 1 is called number 2.
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error,
        "Quanitity of UI attribute fillbars and Player # 2 atrributes do not match !"));
}

TEST_F(PlayerSelectionTest, BackGoesToThePreviousSceneOnlyInLevelMode) {
    struct Case {
        GameMode mode;
        const char* target;
    };
    for (const Case c :
         {Case{GameMode::LevelMode, "LevelSelection"}, Case{GameMode::SurvivalMode, "MainMenu"},
          Case{GameMode::SandboxMode, "MainMenu"}}) {
        SCOPED_TRACE(c.target);
        Fresh();
        // Set after Fresh, which starts the session over, and before the screen opens.
        Manager().CurrentGameMode = c.mode;
        Vrenn_PlayerSelection& screen = Open(R"({"LockPlayers": true})", 1, 0);
        screen.BackButton();
        ASSERT_NE(FadeSystem::Instance(), nullptr);
        // The target is known as soon as the button is pressed, so no frames are run and these
        // scenes need not open.
        EXPECT_EQ(FadeSystem::Instance()->SceneName, c.target);
    }
}

TEST_F(PlayerSelectionTest, AnEmptyHeroListIsWarnedAboutAndOffersNoPlay) {
    // In place before the screen opens, since the warning is given while it starts.
    LogCapture capture;
    Vrenn_PlayerSelection& screen = Open(R"({"LockPlayers": true})", 1, 0, {});
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Vrenn_PlayerSelection has no heroes"));
    EXPECT_FALSE(screen.SelectionUI.PlayLevel->Interactable());
    // With no heroes, size minus one in an unsigned type wraps to a huge number. The index has to
    // stay at 0 instead of following such a limit.
    screen.SelectNext();
    EXPECT_EQ(screen.currentPlayer, 0);
}

// Through the shipped screens: hero 3 chosen here is the hero the next level starts with.
TEST_F(PlayerSelectionTest, TheChosenHeroStartsTheNextLevel) {
    // Locks are off, so the third hero can be chosen without setting a level or coins.
    AuthorSettings(R"({"LockPlayers": false})");
    Manager().InitializeGame();
    Runtime().Scenes().Load("PlayerSelection");
    Runtime().Advance(0.5f);
    auto* screen = Runtime().FindObjectOfType<Vrenn_PlayerSelection>();
    ASSERT_NE(screen, nullptr);
    screen->SelectNext();
    screen->SelectNext();
    screen->NextButton();
    // Two steps from the first hero give index 2 on the screen, which is passed on as 3.
    EXPECT_EQ(Manager().CurrentPlayer, 3);
    EXPECT_EQ(Manager().SessionStartScene, Scenes::PlayerSelection);
    ASSERT_TRUE(StepUntil([&] { return Runtime().Scenes().ActiveSceneName() == "GamePlay"; }, 30));
    // One more frame lets the game controller set up its player before it is looked at.
    Runtime().Step(kFrame);
    auto* holder = Runtime().FindWithTag("GameController");
    ASSERT_NE(holder, nullptr);
    const auto* controller = holder->GetComponent<LevelTest::Vrenn_GameController>();
    ASSERT_TRUE(controller->MainPlayer);
    // The name of the third hero in the shipped content, so changing the order of heroes there
    // changes what is expected here.
    EXPECT_EQ(controller->MainPlayer->Name(), "Magnet Girl");
}

}  // namespace
