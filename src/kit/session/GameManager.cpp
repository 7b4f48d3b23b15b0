/*
 * Creates and serves the session object, and passes gameplay reports on to the level controller
 * bound in GC. The first Instance call stores the object and then sets up its services, while
 * Existing only looks. Screens register on OnGameInitialized and call InitializeGame, which makes
 * sure a save record is current before it wakes them. InitializeGC has to run in a gameplay scene
 * before reports can reach a level. The ads counter goes through the save record, and the sound
 * check through a function pointer shared by the whole program.
 */
#include "src/kit/session/GameManager.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "src/monetisation/mediation/AdsManager.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/RuntimeScoped.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Generic::GameState;

GameManager& GameManager::Instance() {
    // Held by reference, so the assignment below fills the shared slot itself and not a local
    // copy.
    std::shared_ptr<GameManager>& slot = Shared::RuntimeScoped<GameManager>::Slot();
    if (!slot) {
        // Stored before the services are made, so anything they wake that asks for the game
        // manager finds this one instead of making a second.
        slot = std::make_shared<GameManager>();
        slot->CreateGameObjects();
    }
    return *slot;
}

GameManager* GameManager::Existing() {
    return Shared::RuntimeScoped<GameManager>::Slot().get();
}

// The settings are applied before the runtime check, so they take effect even without a runtime.
// Without one, the ads counter is not registered either, and later Instance calls find the slot
// filled and do not run this again.
void GameManager::CreateGameObjects() {
    Settings::VrennSettings::OverrideSharedData();
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (!runtime) {
        Engine::Log::Error("The game manager was made outside a running game; no fade system");
        return;
    }
    runtime->CreateObject("FadeSystem")->AddComponent<FadeSystem>();
    RegisterAdsCounter();
    // The mediation core, unless a loaded scene carries one already.
    if (!runtime->FindObjectOfType<Plexa::Plexa>(true)) {
        runtime->CreateObject("Plexa")->AddComponent<Plexa::Plexa>();
    }
}

// The ads facade rotates house and network ads by a counter in the save record, which it
// cannot see from below; it reaches the record through these two calls.
void GameManager::RegisterAdsCounter() {
    // Both callbacks look the record up on every call, because a reset puts a new record in place
    // of the old one. With no record, reads give 0 and stores are dropped; otherwise each store
    // writes the save file at once.
    Plexa::AdsManager::RegisterConditionalCounter({
        .read =
            [] {
                const std::shared_ptr<SaveData> record = SaveData::Instance();
                return record ? record->ZelvoAdsConditionalCounter : 0;
            },
        .store =
            [](int32_t value) {
                const std::shared_ptr<SaveData> record = SaveData::Instance();
                if (!record) return;
                record->ZelvoAdsConditionalCounter = value;
                Vrenn_SaveSystem::SaveProgress();
            },
    });
}

namespace {
bool (*sfxControllerAlive)() = nullptr;
}  // namespace

bool GameManager::IsSFXControllerAvailable() const {
    // The pointer is tested first, so before any registration the answer is false and nothing is
    // called.
    return sfxControllerAlive && sfxControllerAlive();
}

void GameManager::RegisterSFXControllerCheck(bool (*isAlive)()) {
    sfxControllerAlive = isAlive;
}

void GameManager::InitializeGame() {
    // An empty record is made current first, and LoadProgress then fills or replaces it. This
    // comes before the event, so the waiting controllers find a record when they run.
    if (!SaveData::Instance()) {
        SaveData::SetInstance(std::make_shared<SaveData>());
        Vrenn_SaveSystem::LoadProgress();
    }
    if (!OnGameInitialized.Empty()) OnGameInitialized.Invoke();
}

void GameManager::InitializeGC() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    Engine::SceneObject* holder = runtime ? runtime->FindWithTag("GameController") : nullptr;
    // A missing runtime, tag or component all end the same way: GC is cleared, dropping any
    // earlier binding, and the warning is logged.
    GC = holder ? holder->GetComponent<LevelController>() : nullptr;
    if (!GC)
        Engine::Log::Warning(
            "No level controller on a scene object tagged \"GameController\"; progress reports "
            "reach no level");
}

void GameManager::ObjectiveComplete() {
    // The count stops at 0. With 2 objectives left, a report makes it 1 and the level is checked
    // with reason 0; at 0 it stays 0 and the check still runs. A negative count is neither changed
    // nor reported.
    if (Objectives > 0) --Objectives;
    if (Objectives >= 0 && GC) GC->CheckLevelStatus(0);
}

void GameManager::GameLoose(int32_t reasonIndex) {
    if (CurrentGameState == GameState::GameLoose) {
        Engine::Log::Warning("Game loose is being called multiple times !");
        return;
    }
    // Set before the controller is called, so a second loss reported from inside that call meets
    // the guard above and is refused.
    CurrentGameState = GameState::GameLoose;
    if (GC) GC->CheckLevelStatus(reasonIndex);
}

void GameManager::DayComplete() {
    if (CurrentGameState == GameState::GameWin) {
        Engine::Log::Warning("Day Complete is being called multiple times !");
        return;
    }
    // As with a loss, the state changes first, so a repeat from inside the controller's own
    // DayComplete is refused.
    CurrentGameState = GameState::GameWin;
    if (GC) GC->DayComplete();
}

void GameManager::TaskComplete() {
    if (GC) GC->TaskComplete();
}

void GameManager::SwitchPlayer(int32_t index, bool active) {
    if (GC) GC->SwitchPlayer(index, active);
}

// Only the state changes here; the controller gets no call and has to read CurrentGameState to
// notice.
void GameManager::PauseTimer() {
    CurrentGameState = GameState::GamePaused;
}

void GameManager::ResumeTimer() {
    CurrentGameState = GameState::GameResumed;
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
