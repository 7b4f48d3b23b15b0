#pragma once
// Deactivates its scene object once it has been active for its lifetime. The pool attaches one
// to every copy it makes, so a handed-out copy goes back to idle by itself; authored objects
// may carry one with a lifetime of their own (useLocalTimer / localOffTimer).
#include <functional>

#include "engine/core/Component.h"

class RemoveFromScene : public Engine::Component {
  public:
    // Seconds the object has been active since it was last enabled.
    float timer = 0;
    // The lifetime given by the pool.
    float maxTime = 0;
    // Set while the component is enabled on an active object.
    bool count = false;
    // Never deactivate by time (only when localOffTimer is used).
    bool removeManual = false;
    // Authored: use localOffTimer as the lifetime, whatever maxTime and removeManual say.
    bool useLocalTimer = false;
    float localOffTimer = 0;
    // Called each time the component is disabled (its object switched off, by its lifetime or
    // by anyone else); the pool uses it to learn which copies are free without scanning them
    // all.
    std::function<void()> onDisabled;

    void SetMaxTime(float mTime, bool manual);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
