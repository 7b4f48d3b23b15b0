#include "src/kit/session/Vrenn_Demo.h"

#include "engine/log/Log.h"
#include "src/kit/session/GameManager.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Generic::GameState;

void Vrenn_Demo::ObjectiveComplete() {
    GameManager::Instance().ObjectiveComplete();
}

void Vrenn_Demo::GameLoose(int32_t index) {
    GameManager::Instance().GameLoose(index);
}

void Vrenn_Demo::TaskComplete() {
    if (LevelController* level = GameManager::Instance().GC.Get()) level->TaskComplete();
}

void Vrenn_Demo::DayComplete() {
    GameManager::Instance().DayComplete();
}

void Vrenn_Demo::PauseTimer() {
    GameManager::Instance().CurrentGameState = GameState::GamePaused;
}

void Vrenn_Demo::ResumeTimer() {
    GameManager::Instance().CurrentGameState = GameState::GameResumed;
}

void Vrenn_Demo::SwitchPlayer(int32_t index) {
    if (LevelController* level = GameManager::Instance().GC.Get()) level->SwitchPlayer(index, true);
}

void Vrenn_Demo::OpenStore() {
    // The virtual store is opened here (without stopping time) once it exists; until then there
    // is never a store to open.
    Engine::Log::Warning("StoreManager Instace not found !");
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
