#pragma once
// A vehicle of the city's traffic, driven along its loop by the loop (see TrafficLoop).
//
// Switching the component off stops the traffic driving it where it is (the magnet hero does
// so while she carries it); switching it on again puts it back on the nearest point of its
// loop, and it drives on from there. A vehicle with a physics body is driven only while the
// body is kinematic: a power that makes the body dynamic to move it (a lift, a blast) takes
// the vehicle out of traffic until the body is kinematic again, when it resumes from the
// nearest point of its loop in the same way.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Platform::Traffic {

class TrafficLoop;

class TrafficVehicle : public Engine::Component {
  public:
    // Authored while the scene is built; later, SetLoop moves the vehicle to another loop.
    Engine::Ref<TrafficLoop> loop;
    // Metres per second; 0 takes the loop's speed.
    float speed = 0;
    // Metres per second squared it speeds up by after it had to slow down.
    float acceleration = 6;
    // Metres per second squared it brakes at to stop short of a character in its lane.
    float braking = 8;

    // Where it is along its loop and how fast it goes now.
    float DistanceAlong() const { return distance_; }
    float CurrentSpeed() const { return currentSpeed_; }
    // The loop drives it this frame.
    bool IsDriven() const;
    float CruiseSpeed() const;
    void SetLoop(TrafficLoop* newLoop);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class TrafficLoop;
    // Back on the loop at the nearest point, if it was off it.
    void Rejoin();
    // Out of traffic: it stops, and rejoins when it is driven again.
    void LeaveRoad();
    // Drives on by at most `room` (to the vehicle ahead), braking to stop within `clear` (the
    // road ahead before a character; infinite when there is none).
    void Advance(float room, float clear, float deltaTime);

    float distance_ = 0;
    float currentSpeed_ = 0;
    bool offRoad_ = true;
    bool started_ = false;
};

}  // namespace Platform::Traffic
