#pragma once
// The level controller's calls into parts of the game it does not own: the music and sound
// controller and the settings screen. (Ads go straight to the ads facade, which runs its own
// readiness checks.)
//
// The controller asks each availability check before every call, exactly as the kit does
// everywhere, so a scene without one of those parts runs silent and without a settings
// screen. The shipped outlets forward to the kit's audio controller and settings screen; tests
// install outlets of their own to see which calls a level makes and when.
//
// One set of outlets per runtime (the game's whole process); main thread only.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "src/shared/SoundType.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class LevelOutlets {
  public:
    virtual ~LevelOutlets() = default;

    // The outlets of the current runtime: the installed ones, else the shipped ones.
    static LevelOutlets& Current();
    // Replaces the outlets for the current runtime (null puts the shipped ones back).
    static void Install(std::shared_ptr<LevelOutlets> outlets);

    // ---- music and sound controller ----
    // GameManager::IsSFXControllerAvailable().
    virtual bool IsSFXControllerAvailable();
    // Vrenn_SFXController::Instance()->PlayMusicLoop / PauseMusicLoop / ResumMusicLoop /
    // StopMusicLoop / PlaySingleSFX.
    virtual void PlayMusicLoop(Generic::SoundType sound);
    virtual void PauseMusicLoop();
    virtual void ResumMusicLoop();
    virtual void StopMusicLoop();
    virtual void PlaySingleSFX(Generic::SoundType sound);

    // ---- settings screen ----
    // Whether Vrenn_GameSettings::Instance() exists and is enabled.
    virtual bool IsGameSettingsAvailable();
    // Vrenn_GameSettings::OnGameSettingsClosed.Add / Remove; the handler is dropped once its
    // owner is destroyed.
    virtual Engine::CallbackId AddSettingsClosedHandler(const Engine::Object& owner,
                                                        std::function<void()> handler);
    virtual void RemoveSettingsClosedHandler(Engine::CallbackId id);
    // Vrenn_GameSettings::Instance()->OpenSettings(StopTime).
    virtual void OpenSettings(bool StopTime);
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
