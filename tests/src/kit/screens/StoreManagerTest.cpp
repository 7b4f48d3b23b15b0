/*
 * Takes the store through whole purchases, from the item button through the dialogs to the
 * balances in memory, in the save file and on the labels. OpenScene builds a scene around the
 * shipped store, puts the test's items in it and loads the save, so a test sets its balances only
 * after that call. OpenStore must come next, since it makes the buttons that PressItem looks up.
 * Dialogs queue in a runtime service, and the answer to each runs during the frame stepped after
 * its button is pressed.
 */
#include "src/kit/screens/Vrenn_StoreManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/kit/KitAudio.h"
#include "content/screens/StoreContent.h"
#include "engine/interface/Button.h"
#include "engine/io/JsonRecord.h"
#include "platform/native/AlertDialogs.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "tests/src/kit/level/LevelTestSupport.h"

namespace {

using LevelTest::LogCapture;
using LevelTest::LogLevel;
using LevelTest::SaveData;
using ZelvoInteractive::Ostrel::Controllers::CurrencyData;
using ZelvoInteractive::Ostrel::Controllers::VirtualItem;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_SaveSystem;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_SFXController;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_StoreManager;
using ZelvoInteractive::Ostrel::Generic::CurrencyTypes;

constexpr float kFrame = 1.0f / 60.0f;

// Price and reward each carry their own currency, so an item can trade in either direction. The
// second and third fields stay blank because these checks do not read them.
VirtualItem Item(std::string name, CurrencyTypes priceIn, int32_t price, CurrencyTypes given,
                 int32_t amount) {
    return {std::move(name), "", nullptr, CurrencyData(priceIn, price),
            CurrencyData(given, amount)};
}

// The gem pouch of the checks: 100 coins for 10 gems.
VirtualItem GemPouch() {
    return Item("Gem Pouch", CurrencyTypes::Coins, 100, CurrencyTypes::Gems, 10);
}

class StoreManagerTest : public LevelTest::LevelFixture {
  protected:
    // Registers a scene with the shipped store holding `items`, loads it and loads the save.
    Vrenn_StoreManager& OpenScene(const std::string& name, std::vector<VirtualItem> items) {
        // The items are captured by value because the registered builder outlives this call.
        Runtime().Scenes().Register(name, [items](Engine::Runtime& runtime) {
            Content::BuildSFXController(runtime);
            Content::Screens::BuildStore(runtime);
            // The shipped list is replaced while the scene is still being built, so the store's
            // check for unusable items runs on the test's list.
            runtime.FindObjectOfType<Vrenn_StoreManager>()->VirtualItems = items;
        });
        Runtime().Scenes().Load(name);
        Runtime().Step(kFrame);
        Manager().InitializeGame();
        return *Vrenn_StoreManager::Instance();
    }

    Platform::Native::AlertDialogs& Dialogs() {
        return Runtime().Service<Platform::Native::AlertDialogs>();
    }

    // Presses a dialog button and lets its answer run.
    void PressDialog(const std::string& label) {
        // A fatal failure ends only this helper, not the test that called it, so tests assert that
        // a dialog is open before reading one.
        ASSERT_TRUE(Dialogs().Press(label)) << label;
        Runtime().Step(kFrame);
    }

    // Buttons are found by a name that ends in the item's index, counted from 0, so the first item
    // is "QueuePurchaseVirtualItem0".
    void PressItem(int id) {
        Engine::SceneObject* object =
            Runtime().Find("QueuePurchaseVirtualItem" + std::to_string(id));
        ASSERT_NE(object, nullptr);
        object->GetComponent<Engine::Button>()->OnClick().Invoke();
        Runtime().Step(kFrame);
    }

    // The save file as the next launch reads it.
    SaveData SavedRecord() {
        SaveData saved;
        std::string text = SessionTest::ReadFile(Vrenn_SaveSystem::SavePath());
        EXPECT_TRUE(Engine::ReadJson(text, saved));
        return saved;
    }
};

TEST_F(StoreManagerTest, BuyingTradesThroughTheSaveFileBeforeReportingIt) {
    Vrenn_StoreManager& store = OpenScene("Shop", {GemPouch()});
    // Exactly the price: a balance equal to the cost is enough, and the trade leaves 0.
    SaveData::Instance()->Coins = 100;
    store.OpenStore(false);
    PressItem(0);
    ASSERT_NE(Dialogs().Open(), nullptr);
    EXPECT_EQ(Dialogs().Open()->Title(), "Confirm your purchase");
    EXPECT_EQ(Dialogs().Open()->Message(), "Do you want to buy Gem Pouch for 100 Coins?");
    // While the confirmation waits, tempID holds the index of the item asked about; it is -1 again
    // once a refused purchase is over.
    EXPECT_EQ(store.tempID, 0);

    PressDialog("Purchase");
    ASSERT_NE(Dialogs().Open(), nullptr);
    EXPECT_EQ(Dialogs().Open()->Title(), "Item Purchased");
    EXPECT_EQ(Dialogs().Open()->Message(),
              "Gem Pouch has been purchased and 10 Gems have been to your inventory.");
    // While the report shows, the file already holds the trade.
    const SaveData saved = SavedRecord();
    EXPECT_EQ(saved.Coins, 0);
    EXPECT_EQ(saved.Gems, 10);
    EXPECT_EQ(store.Coins->GetText(), "0");
    EXPECT_EQ(store.Gems->GetText(), "10");
    const Vrenn_SFXController* sfx = Vrenn_SFXController::Instance();
    EXPECT_EQ(sfx->SFXAudioSource->Clip(), sfx->VirtualItemPurchase);
}

TEST_F(StoreManagerTest, ShortBalanceShowsWhatIsMissingAndChangesNothing) {
    struct Case {
        VirtualItem item;
        int32_t coins, gems;
        const char* message;
    };
    // Each case is one unit short of the price, 99 of 100 coins and 19 of 20 gems. The 1000 coins
    // in the second case show that the balance of the price's own currency decides.
    const std::vector<Case> cases = {
        {GemPouch(), 99, 0, "You don't have enough Coins."},
        {Item("Coin Bag", CurrencyTypes::Gems, 20, CurrencyTypes::Coins, 200), 1000, 19,
         "You don't have enough Gems."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A store outlives scene loads, so each case needs a fresh start to get a store holding
        // its own item.
        Fresh();
        Vrenn_StoreManager& store = OpenScene("Shop", {c.item});
        SaveData::Instance()->Coins = c.coins;
        SaveData::Instance()->Gems = c.gems;
        store.OpenStore(false);
        PressItem(0);
        ASSERT_NE(Dialogs().Open(), nullptr);
        EXPECT_EQ(Dialogs().Open()->Title(), "Uhh Ohh !");
        EXPECT_EQ(Dialogs().Open()->Message(), c.message);
        ASSERT_EQ(Dialogs().Open()->Buttons().size(), 1u);
        EXPECT_EQ(Dialogs().Open()->Buttons()[0].label, "Ok");
        PressDialog("Ok");
        EXPECT_EQ(SaveData::Instance()->Coins, c.coins);
        EXPECT_EQ(SaveData::Instance()->Gems, c.gems);
        EXPECT_EQ(store.tempID, -1);
    }
}

TEST_F(StoreManagerTest, CancelBuysNothing) {
    Vrenn_StoreManager& store = OpenScene("Shop", {GemPouch()});
    // The balance covers the price, so it stays at 300 because of the cancel and not because of a
    // refusal.
    SaveData::Instance()->Coins = 300;
    store.OpenStore(false);
    PressItem(0);
    PressDialog("Cancel");
    EXPECT_EQ(Dialogs().Open(), nullptr);
    EXPECT_EQ(SaveData::Instance()->Coins, 300);
    EXPECT_EQ(SaveData::Instance()->Gems, 0);
}

// Two confirmations queued one behind the other: each "Purchase" buys the item its own dialog
// named, and the second is refused once the first has spent the balance.
TEST_F(StoreManagerTest, EachConfirmationBuysTheItemItNamedWhileTheBalanceLasts) {
    Vrenn_StoreManager& store = OpenScene(
        "Shop",
        {GemPouch(), Item("Gem Chest", CurrencyTypes::Coins, 150, CurrencyTypes::Gems, 20)});
    // 200 coins pay for either item alone but not for both, which cost 250 together.
    SaveData::Instance()->Coins = 200;
    store.OpenStore(false);
    PressItem(0);
    PressItem(1);
    // The first confirmation is open and only the second is waiting, so the queue counts one.
    EXPECT_EQ(Dialogs().QueuedCount(), 1u);
    PressDialog("Purchase");
    EXPECT_EQ(SaveData::Instance()->Coins, 100);
    EXPECT_EQ(SaveData::Instance()->Gems, 10);
    // The report queues behind the second confirmation, which opens now.
    ASSERT_NE(Dialogs().Open(), nullptr);
    EXPECT_EQ(Dialogs().Open()->Message(), "Do you want to buy Gem Chest for 150 Coins?");
    // The balance is tested when the purchase is confirmed, not when its dialog was requested: 200
    // would have covered the 150, but only 100 is left.
    PressDialog("Purchase");
    EXPECT_EQ(SaveData::Instance()->Coins, 100);
    EXPECT_EQ(SaveData::Instance()->Gems, 10);
    // Dialogs open in the order they were queued, so the report of the first purchase has to be
    // closed before the refusal of the second appears.
    PressDialog("Ok");  // "Item Purchased"
    ASSERT_NE(Dialogs().Open(), nullptr);
    EXPECT_EQ(Dialogs().Open()->Title(), "Uhh Ohh !");
}

TEST_F(StoreManagerTest, SecondOpeningMakesNoFurtherButtons) {
    Vrenn_StoreManager& store = OpenScene("Shop", {GemPouch(), GemPouch()});
    EXPECT_FALSE(store.IsOpen());
    store.OpenStore(false);
    EXPECT_TRUE(store.IsOpen());
    store.CloseStore();
    EXPECT_FALSE(store.IsOpen());
    store.OpenStore(false);
    EXPECT_EQ(store.VirtualButtons.size(), 2u);
    // Counting the container's children as well would catch buttons that were added to the screen
    // but not to the list.
    EXPECT_EQ(store.VirtualButtonContainer->ChildCount(), 2u);
    EXPECT_EQ(store.VirtualButtons[1]->UIReferences.Price->GetText(), "100");
    EXPECT_EQ(store.VirtualButtons[1]->UIReferences.Name->GetText(), "Gem Pouch");
}

// A default scale other than the runtime's own 1, so that closing is seen to set it.
TEST_F(StoreManagerTest, ClosingPutsTheDefaultTimeScaleBack) {
    AuthorSettings(R"({"DefaultTimeScale": 0.8, "PauseTimeScale": 0.01})");
    Vrenn_StoreManager& store = OpenScene("Shop", {GemPouch()});
    // Set by hand so that opening without a pause can be seen to leave the scale alone; only
    // OpenStore(true) applies PauseTimeScale.
    Runtime().GetTime().timeScale = 1.0f;
    store.OpenStore(false);
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 1.0f);
    store.CloseStore();
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.8f);
    store.OpenStore(true);
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.01f);
    store.CloseStore();
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.8f);
}

TEST_F(StoreManagerTest, ItemsThatGiveCurrencyForNothingAreLeftOutWithAWarning) {
    // The capture has to exist before the scene opens, because the warnings are logged while the
    // store starts up.
    LogCapture capture;
    // Each rejected item has one amount that is not above zero: a price of 0, a price of -50 and a
    // reward of 0. Only the pouch, with 100 and 10, has both above zero.
    Vrenn_StoreManager& store = OpenScene(
        "Shop", {Item("Free Gems", CurrencyTypes::Coins, 0, CurrencyTypes::Gems, 10), GemPouch(),
                 Item("Refund", CurrencyTypes::Coins, -50, CurrencyTypes::Gems, 1),
                 Item("Nothing", CurrencyTypes::Gems, 5, CurrencyTypes::Coins, 0)});
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "(\"Free Gems\") has a price or a reward"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "(\"Refund\")"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "(\"Nothing\")"));
    // The unusable items are removed from the list itself, so the pouch moves from index 1 to
    // index 0.
    ASSERT_EQ(store.VirtualItems.size(), 1u);
    EXPECT_EQ(store.VirtualItems[0].Name, "Gem Pouch");
    store.OpenStore(false);
    EXPECT_EQ(store.VirtualButtons.size(), 1u);
}

TEST_F(StoreManagerTest, TheFirstStoreOutlivesSceneLoadsAndLaterCopiesLeave) {
    Vrenn_StoreManager& first = OpenScene("Shop", {GemPouch()});
    Runtime().Scenes().Register(
        "Other", [](Engine::Runtime& runtime) { Content::Screens::BuildStore(runtime); });
    Runtime().Scenes().Load("Other");
    // The frames give the second store time to wake and remove itself before the stores are
    // counted.
    Runtime().Step(kFrame);
    Runtime().Step(kFrame);
    EXPECT_EQ(Vrenn_StoreManager::Instance(), &first);
    EXPECT_EQ(Runtime().FindObjectsOfType<Vrenn_StoreManager>(true).size(), 1u);
    EXPECT_TRUE(first.GetSceneObject().IsPersistent());
}

}  // namespace
