// Every enumeration of the kits, checked against the values and names the kits, the product
// server and the built scenes agree on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "src/shared/AdTypes.h"
#include "src/shared/Brands.h"
#include "src/shared/BuildLocations.h"
#include "src/shared/BuildTypes.h"
#include "src/shared/CampaignType.h"
#include "src/shared/CurrencyTypes.h"
#include "src/shared/GameMode.h"
#include "src/shared/GameState.h"
#include "src/shared/ItemPurchaseTypes.h"
#include "src/shared/Orientation.h"
#include "src/shared/PlacementNames.h"
#include "src/shared/PlacementTypes.h"
#include "src/shared/Platforms.h"
#include "src/shared/ProjectCategory.h"
#include "src/shared/Scenes.h"
#include "src/shared/Sequences.h"
#include "src/shared/SoundType.h"
#include "src/shared/Stage.h"

namespace {

using namespace ZelvoInteractive;
using Shared::IsDeclared;
using Shared::NameOf;
using Shared::ParseName;

using Expected = std::vector<std::pair<int, std::string>>;

// Each declared value has exactly the expected number and name, both ways, and nothing else is
// declared.
template <class E>
void ExpectDeclared(const Expected& expected) {
    // EnumEntries is called unqualified, so the overload is found through the namespace of E. The
    // E{} argument merely selects it and need not be a declared value: AdTypes has no 0. Equal
    // counts, together with the loop finding each distinct expected entry, rule out extra
    // declarations.
    ASSERT_EQ(EnumEntries(E{}).size(), expected.size());
    for (const auto& [number, name] : expected) {
        SCOPED_TRACE(name);
        // The value is made from the number, not from the enumerator, so renumbering an
        // enumeration fails here even when its names are unchanged.
        const E value = static_cast<E>(number);
        EXPECT_TRUE(IsDeclared(value));
        EXPECT_EQ(NameOf(value), name);
        // Fatal because the next line dereferences the result. It leaves just this helper, so the
        // enumerations listed after it in the calling test are still checked.
        ASSERT_TRUE(ParseName<E>(name).has_value());
        EXPECT_EQ(static_cast<int>(*ParseName<E>(name)), number);
    }
}

// The numbers are written out because they are stored as data: the authored settings in the
// mediation tests hold "Platform": 0 for Google. A new entry placed before Apple would shift Apple
// from 1 to 2 and change the meaning of such files, so new values belong at the end.
TEST(EnumNamesTest, SharedEnumerations) {
    ExpectDeclared<Shared::Orientation>({{0, "Landscape"}, {1, "Portrait"}});
    ExpectDeclared<Shared::Brands>({{0, "Amberfall"},
                                    {1, "Cobaltwick"},
                                    {2, "Duskmere"},
                                    {3, "Emberlane"},
                                    {4, "Fernwhistle"},
                                    {5, "Glintmoor"},
                                    {6, "Hollowpine"}});
    // These names go over the wire as well: the identifier form sends "Platform=Google", and reply
    // rows are matched on the same spelling, capitals included.
    ExpectDeclared<Shared::Platforms>({{0, "Google"}, {1, "Apple"}, {2, "Amazon"}, {3, "UDP"}});
    ExpectDeclared<Shared::ProjectCategory>({{0, "Action"},
                                             {1, "Adventure"},
                                             {2, "Arcade"},
                                             {3, "Board"},
                                             {4, "Card"},
                                             {5, "Casino"},
                                             {6, "Casual"},
                                             {7, "Education"},
                                             {8, "Music"},
                                             {9, "Puzzle"},
                                             {10, "Racing"},
                                             {11, "RolePlaying"},
                                             {12, "Simulation"},
                                             {13, "Sports"},
                                             {14, "Strategy"},
                                             {15, "Trivia"},
                                             {16, "Word"}});
    ExpectDeclared<Shared::PlacementTypes>({{0, "Network"}, {1, "CrossPromo"}, {2, "Both"}});
    ExpectDeclared<Shared::PlacementNames>({{0, "MainMenu"},
                                            {1, "LevelSelection"},
                                            {2, "PlayerSelection"},
                                            {3, "LoadingScreen"},
                                            {4, "PauseScreen"},
                                            {5, "LevelComplete"},
                                            {6, "LevelFailed"}});
    // Starts at 1, unlike the other enumerations here, so a zero-initialised AdTypes is not a
    // declared value. UndeclaredValueIsWrittenAsItsNumber uses that gap.
    ExpectDeclared<Shared::AdTypes>({{1, "ICON"},
                                     {2, "INTERSTITIAL"},
                                     {3, "NATIVE"},
                                     {4, "VIDEO"},
                                     {5, "BANNER"},
                                     {6, "REWARDED"},
                                     {7, "INTERSTITIALVIDEO"},
                                     {8, "NATIVEVIDEO"}});
}

// Some names recur with other numbers, so values must not be cast from one enumeration to another:
// "MainMenu" is 2 in Scenes but 0 in PlacementNames, and "LevelComplete" is 3 in SoundType but 5
// in PlacementNames. Going through the name is the conversion that holds.
TEST(EnumNamesTest, GameKitEnumerations) {
    using namespace Ostrel;
    ExpectDeclared<Generic::Scenes>({{0, "SplashScreen"},
                                     {1, "LoadingScreen"},
                                     {2, "MainMenu"},
                                     {3, "LevelSelection"},
                                     {4, "PlayerSelection"},
                                     {5, "GamePlay"},
                                     {6, "GamePlayTutorial"},
                                     {7, "GamePlayScene"}});
    ExpectDeclared<Generic::GameMode>({{0, "LevelMode"}, {1, "SurvivalMode"}, {2, "SandboxMode"}});
    ExpectDeclared<Generic::SoundType>({{0, "GameSplash"},
                                        {1, "MenusMusic"},
                                        {2, "GamePlayMusic"},
                                        {3, "LevelComplete"},
                                        {4, "LevelFailed"},
                                        {5, "ButtonPressed"},
                                        {6, "CountDown"},
                                        {7, "VirtualItemPurchased"}});
    // Zero is "None" here and in ItemPurchaseTypes, so a value-initialised variable of either type
    // means that nothing has been set. In the other game kit enumerations zero is a real choice,
    // such as LevelMode or Coins.
    ExpectDeclared<Generic::GameState>(
        {{0, "None"}, {1, "GamePaused"}, {2, "GameResumed"}, {3, "GameWin"}, {4, "GameLoose"}});
    ExpectDeclared<Generic::ItemPurchaseTypes>(
        {{0, "None"}, {1, "LevelBased"}, {2, "VirtualItem"}});
    ExpectDeclared<Generic::CurrencyTypes>({{0, "Coins"}, {1, "Gems"}});
    ExpectDeclared<Controllers::Sequences>({{0, "Sequential"}, {1, "Random"}});
    ExpectDeclared<Settings::CampaignType>({{0, "LocalCampaign"},
                                            {1, "BrandCampaign"},
                                            {2, "CategoryCampaign"},
                                            {3, "UniversalCampaign"}});
    ExpectDeclared<Settings::Stage>({{0, "TESTING"}, {1, "PRODUCTION"}});
    ExpectDeclared<Settings::BuildLocations>({{0, "REMOTE"}, {1, "LOCAL"}});
    ExpectDeclared<Settings::BuildTypes>({{0, "AppBundle"}, {1, "APK"}});
}

TEST(EnumNamesTest, SceneNameIsTheDeclaredName) {
    // GamePlay and GamePlayTutorial begin with the same letters, so the full name has to come
    // back, not a shared prefix.
    EXPECT_EQ(NameOf(Ostrel::Generic::Scenes::GamePlayScene), "GamePlayScene");
}

// NameOf() has an answer for numbers outside the declared set: the decimal text, with its sign, as
// in "-4". Getting text back therefore does not prove that a value is valid; IsDeclared() is the
// check for that.
TEST(EnumNamesTest, UndeclaredValueIsWrittenAsItsNumber) {
    EXPECT_EQ(NameOf(static_cast<Shared::AdTypes>(0)), "0");
    EXPECT_EQ(NameOf(static_cast<Shared::Platforms>(-4)), "-4");
    EXPECT_FALSE(IsDeclared(static_cast<Shared::AdTypes>(0)));
}

// The near misses are a lower-case first letter, a trailing blank and an empty string. Callers
// have to trim and fix the case beforehand, and must be ready for an empty optional.
TEST(EnumNamesTest, ParsingIsExactAndCaseSensitive) {
    EXPECT_FALSE(ParseName<Shared::PlacementTypes>("network").has_value());
    EXPECT_FALSE(ParseName<Shared::PlacementTypes>("Network ").has_value());
    EXPECT_FALSE(ParseName<Shared::PlacementTypes>("").has_value());
    // 0 is the number of MainMenu, yet its digits are not accepted as a name. The number text
    // NameOf() writes for undeclared values is thus not a form that ParseName() is meant to read
    // back.
    EXPECT_FALSE(ParseName<Shared::PlacementNames>("0").has_value());
}

}  // namespace
