#pragma once
// Slow motion that recovers by itself: DoSlowMotion drops the global time scale to
// slowdownFactor, and every frame the scale climbs back towards 1 by 1/slowdownLength per real
// second. The climb lifts any lowered time scale, whoever lowered it, so a scene that pauses by
// lowering the time scale does not hold one of these.
//
// The physics step shrinks with the slow motion so that the slowed world still moves
// smoothly, grows with the time scale as it climbs back (the same number of steps per real
// second throughout), and is the step it was before once the time scale is back at 1.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TimeManager : public Engine::Component {
  public:
    // The time manager of the running scene; absent before one wakes and once it is gone.
    static Engine::Ref<TimeManager> instance;
    static TimeManager* Instance() { return instance.Get(); }

    // ---- authored ----
    // The time scale a slow motion starts at.
    float slowdownFactor = 0.05f;
    // Real seconds from a time scale of 0 back to 1.
    float slowdownLength = 2;

    void Wake() override;
    void Update() override;

    void DoSlowMotion();

  private:
    void ScalePhysicsStep(float timeScale);

    // The physics step from before the slow motion, while one is recovering.
    std::optional<float> normalStep_;
};
