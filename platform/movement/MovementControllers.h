#pragma once
// The movement controllers of a runtime, for what goes on while one is switched off.
//
// The game switches a hero's controller off while a power, an attack or a hit reaction moves
// the hero: nothing reads the stick for it then, but gravity goes on. Each frame, after the
// components' updates, every hero whose controller is switched off falls and lands as on foot
// (see MovementController::KeepFalling), so a hero switched off in mid-air comes down.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "platform/services/PlatformServices.h"

namespace Platform::Movement {

class MovementController;

class MovementControllers : public Engine::RuntimeService {
  public:
    explicit MovementControllers(Engine::Runtime& runtime);

    // Kept by the controllers from when they wake until they are destroyed.
    void Add(MovementController& controller);
    void Remove(MovementController& controller);

  private:
    void KeepSwitchedOffHeroesFalling();

    Engine::Runtime& runtime_;
    std::vector<Engine::Ref<MovementController>> controllers_;
};

inline const bool kMovementControllersRegistered =
    RegisterPlatformService<MovementControllers>(PlatformService::Movement);

}  // namespace Platform::Movement
