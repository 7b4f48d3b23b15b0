/*
 * Forwards a level's sound and settings requests to the kit's own controllers through one
 * replaceable object kept in a per-runtime slot. Current fetches that object and Install swaps it.
 * The forwarding methods keep no state and look their target up on each call; sound calls and
 * OpenSettings do nothing when that target is null.
 */
#include "src/kit/session/level/LevelOutlets.h"

#include <utility>

#include "src/kit/screens/Vrenn_GameSettings.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"
#include "src/shared/RuntimeScoped.h"

namespace ZelvoInteractive::Ostrel::Controllers {

LevelOutlets& LevelOutlets::Current() {
    std::shared_ptr<LevelOutlets>& slot = Shared::RuntimeScoped<LevelOutlets>::Slot();
    // Runs on first use and again after Install(nullptr) has emptied the slot, so the dereference
    // below always has an object.
    if (!slot) slot = std::make_shared<LevelOutlets>();
    // The slot shares ownership, so a later Install can destroy this object; fetch it anew instead
    // of keeping the reference.
    return *slot;
}

void LevelOutlets::Install(std::shared_ptr<LevelOutlets> outlets) {
    Shared::RuntimeScoped<LevelOutlets>::Slot() = std::move(outlets);
}

// The kit's audio controller; the level asks IsSFXControllerAvailable before every call.
bool LevelOutlets::IsSFXControllerAvailable() {
    return GameManager::Instance().IsSFXControllerAvailable();
}
void LevelOutlets::PlayMusicLoop(Generic::SoundType sound) {
    if (auto* sfx = Vrenn_SFXController::Instance()) sfx->PlayMusicLoop(sound);
}
void LevelOutlets::PauseMusicLoop() {
    if (auto* sfx = Vrenn_SFXController::Instance()) sfx->PauseMusicLoop();
}
void LevelOutlets::ResumMusicLoop() {
    if (auto* sfx = Vrenn_SFXController::Instance()) sfx->ResumMusicLoop();
}
void LevelOutlets::StopMusicLoop() {
    if (auto* sfx = Vrenn_SFXController::Instance()) sfx->StopMusicLoop();
}
void LevelOutlets::PlaySingleSFX(Generic::SoundType sound) {
    if (auto* sfx = Vrenn_SFXController::Instance()) sfx->PlaySingleSFX(sound);
}

// The kit's settings screen.
bool LevelOutlets::IsGameSettingsAvailable() {
    const Vrenn_GameSettings* settings = Vrenn_GameSettings::Instance();
    // An existing but disabled screen counts as unavailable. OpenSettings tests only for null, so
    // callers must ask here first.
    return settings && settings->IsActiveAndEnabled();
}
Engine::CallbackId LevelOutlets::AddSettingsClosedHandler(const Engine::Object& owner,
                                                          std::function<void()> handler) {
    return Vrenn_GameSettings::OnGameSettingsClosed.Add(owner, std::move(handler));
}
void LevelOutlets::RemoveSettingsClosedHandler(Engine::CallbackId id) {
    Vrenn_GameSettings::OnGameSettingsClosed.Remove(id);
}
void LevelOutlets::OpenSettings(bool StopTime) {
    if (auto* settings = Vrenn_GameSettings::Instance()) settings->OpenSettings(StopTime);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
