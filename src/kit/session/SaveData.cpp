/*
 * Keeps the current save record in a runtime-scoped slot and changes its coin and gem balances.
 * The four balance methods pass a member pointer and a signed 64-bit change to ChangeBalance,
 * which looks up the current record, clamps the sum and saves at once. SaveObjectCreator makes the
 * reduced copy that the save system hashes.
 */
#include "src/kit/session/SaveData.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/log/Log.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "src/shared/RuntimeScoped.h"

namespace ZelvoInteractive::Ostrel::Controllers {
namespace {

// Sums beyond the 32-bit range stop at its ends instead of wrapping round to the other sign.
int32_t SaturatedSum(int32_t balance, int64_t change) {
    // Added in 64 bits, so the sum itself cannot overflow: 2147483647 plus 1 gives 2147483648,
    // which is then clamped back to 2147483647.
    const int64_t sum = static_cast<int64_t>(balance) + change;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Applies a balance change to the current record and saves it.
void ChangeBalance(int32_t SaveData::*balance, int64_t change) {
    std::shared_ptr<SaveData> record = SaveData::Instance();
    if (!record) {
        Engine::Log::Error("No save record is loaded yet; the balance change was dropped");
        return;
    }
    (*record).*balance = SaturatedSum((*record).*balance, change);
    Vrenn_SaveSystem::SaveProgress();
}

}  // namespace

std::shared_ptr<SaveData> SaveData::Instance() {
    return Shared::RuntimeScoped<SaveData>::Slot();
}

void SaveData::SetInstance(std::shared_ptr<SaveData> record) {
    Shared::RuntimeScoped<SaveData>::Slot() = std::move(record);
}

SaveData SaveData::SaveObjectCreator() const {
    // Works on a copy, so the live settings and hash stay as they are. The hash is cleared because
    // it cannot cover itself; a stored hash left in would change the text being hashed and never
    // match on load.
    SaveData hashRecord = *this;
    const SaveData fresh;
    hashRecord.MusicVolume = fresh.MusicVolume;
    hashRecord.SFXVolume = fresh.SFXVolume;
    hashRecord.sensitivitySpeed = fresh.sensitivitySpeed;
    hashRecord.GraphicsQuality = fresh.GraphicsQuality;
    hashRecord.hashOfSaveData.clear();
    return hashRecord;
}

void SaveData::AddCoins(int32_t amount) {
    ChangeBalance(&SaveData::Coins, amount);
}

void SaveData::RemoveCoins(int32_t amount) {
    // Widened before negating, since the negative of -2147483648 does not fit in 32 bits. Removing
    // 80 from 50 leaves -30.
    ChangeBalance(&SaveData::Coins, -static_cast<int64_t>(amount));
}

void SaveData::AddGems(int32_t amount) {
    ChangeBalance(&SaveData::Gems, amount);
}

void SaveData::RemoveGems(int32_t amount) {
    ChangeBalance(&SaveData::Gems, -static_cast<int64_t>(amount));
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
