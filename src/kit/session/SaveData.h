#pragma once
// The player's progress and settings: one record, held in memory as the current record and
// stored by Vrenn_SaveSystem as the file "SavedGame.json".
//
// The current record is replaced, never copied: a tamper reset or a game reset puts a new record
// in its place, so read it through SaveData::Instance() each time instead of keeping it. (A
// holder that kept the old one still holds a valid record; it is simply no longer the one that
// is saved.)
//
// The fields below are in file order; the hash covers every field except the four settings
// (volumes, sensitivity, quality), so editing those in the file never resets progress.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/kit/session/PlayerData.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class SaveData {
  public:
    // ---- settings (outside the tamper hash) ----
    float MusicVolume = 1.0f;
    float SFXVolume = 1.0f;
    float sensitivitySpeed = 1.0f;
    // Index of the engine's quality level.
    int32_t GraphicsQuality = 2;
    // ---- progress ----
    bool NowYouCanChangeYourCharacter = false;
    // Highest unlocked level number.
    int32_t Level = 1;
    int32_t Coins = 0;
    int32_t Gems = 0;
    // First-play marker: 0 until the first game start, then 10.
    int32_t tempLevel = 0;
    int32_t SuperheroSelectionNumber = 0;
    std::vector<PlayerData> PlayersData;
    int32_t ZelvoAdsCounter = 0;
    // Rotation counter of placements that show both kinds of ads.
    int32_t ZelvoAdsConditionalCounter = 0;
    // Tamper hash of the progress fields; empty when absent.
    std::string hashOfSaveData;

    // The current record; null until the game manager's first InitializeGame loads it.
    static std::shared_ptr<SaveData> Instance();
    static void SetInstance(std::shared_ptr<SaveData> record);

    // The hash record of this record: its progress fields, with the settings at their fresh
    // values and no hash.
    SaveData SaveObjectCreator() const;

    // Change the current record's balance (whichever record they are called through) and save.
    // Balances are not checked against spending: callers check before they spend, and a
    // negative balance is stored as it is.
    static void AddCoins(int32_t amount);
    static void RemoveCoins(int32_t amount);
    static void AddGems(int32_t amount);
    static void RemoveGems(int32_t amount);

    bool operator==(const SaveData&) const = default;

    template <class V>
    void VisitFields(V& v) {
        v("MusicVolume", MusicVolume);
        v("SFXVolume", SFXVolume);
        v("sensitivitySpeed", sensitivitySpeed);
        v("GraphicsQuality", GraphicsQuality);
        v("NowYouCanChangeYourCharacter", NowYouCanChangeYourCharacter);
        v("Level", Level);
        v("Coins", Coins);
        v("Gems", Gems);
        v("tempLevel", tempLevel);
        v("SuperheroSelectionNumber", SuperheroSelectionNumber);
        v("PlayersData", PlayersData);
        v("ZelvoAdsCounter", ZelvoAdsCounter);
        v("ZelvoAdsConditionalCounter", ZelvoAdsConditionalCounter);
        v("hashOfSaveData", hashOfSaveData);
    }
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
