#pragma once
// A civilian walking the navigation mesh: it wanders from one random walkable point within
// walkRadius to the next, flinches when the sword hero hits it, and flees at RunSpeed for 3 s
// when its hit reaction ends (StartRunning, an authored animation event).
//
// Without a navigation agent it only plays its animations. A destination that finds no
// walkable point within walkRadius is the world origin.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavigationAgent.h"

class CharacterMovement : public Engine::Component {
  public:
    static constexpr float kRunSeconds = 3;

    // ---- authored ----
    bool IsCivilian = false;
    // Walking speed, metres per second.
    float speed = 1.5f;
    // How far a new destination may lie, metres.
    float walkRadius = 10;
    // Fleeing speed, metres per second.
    float RunSpeed = 5;

    // ---- found at start, on this object or below it ----
    Engine::Ref<Engine::NavigationAgent> agent;
    Engine::Ref<Engine::Animator> animator;

    void Start() override;
    // A new destination whenever the last one is reached.
    void Update() override;
    // The sword hero's hit: the hit reaction, standing still.
    void OnHit();
    // Flees at RunSpeed, walking again 3 s later. Bound at start to the animator's event of
    // that name (the end of the hit reaction clip).
    void StartRunning();

    // A point drawn uniformly inside the sphere of walkRadius round the civilian, snapped to
    // the nearest walkable point within walkRadius; the world origin when there is none.
    Engine::Vector3 RandomNavmeshLocation();

  private:
    void Trigger(std::string_view name);
    void SlowDown();
};
