#include "src/kit/session/level/LevelOutlets.h"

#include <utility>

#include "src/shared/RuntimeScoped.h"

namespace ZelvoInteractive::Ostrel::Controllers {

LevelOutlets& LevelOutlets::Current() {
    std::shared_ptr<LevelOutlets>& slot = Shared::RuntimeScoped<LevelOutlets>::Slot();
    if (!slot) slot = std::make_shared<LevelOutlets>();
    return *slot;
}

void LevelOutlets::Install(std::shared_ptr<LevelOutlets> outlets) {
    Shared::RuntimeScoped<LevelOutlets>::Slot() = std::move(outlets);
}

// The music and sound controller is not part of the game yet: the check reports it absent,
// so every sound request is skipped by its caller. Once it exists, the check becomes
// GameManager::IsSFXControllerAvailable() and the calls forward to
// Vrenn_SFXController::Instance().
bool LevelOutlets::IsSFXControllerAvailable() {
    return false;
}
void LevelOutlets::PlayMusicLoop(Generic::SoundType) {}
void LevelOutlets::PauseMusicLoop() {}
void LevelOutlets::ResumMusicLoop() {}
void LevelOutlets::StopMusicLoop() {}
void LevelOutlets::PlaySingleSFX(Generic::SoundType) {}

// The settings screen is not part of the game yet; once it exists the check asks for
// Vrenn_GameSettings::Instance() (enabled), and the calls forward to it and to its static
// OnGameSettingsClosed list.
bool LevelOutlets::IsGameSettingsAvailable() {
    return false;
}
Engine::CallbackId LevelOutlets::AddSettingsClosedHandler(const Engine::Object&,
                                                          std::function<void()>) {
    return 0;
}
void LevelOutlets::RemoveSettingsClosedHandler(Engine::CallbackId) {}
void LevelOutlets::OpenSettings(bool) {}

}  // namespace ZelvoInteractive::Ostrel::Controllers
