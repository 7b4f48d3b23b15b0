#pragma once
// A character that walks the navigation mesh: given a destination it finds a path and follows
// it at its speed, steering around other agents, and comes to rest within its stopping
// distance. The agent moves its object (position, and its heading towards the way it walks);
// code that moves the object itself puts the agent there.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Engine {

namespace NavigationInternal {
class NavigationCrowd;
}

class NavigationAgent : public Component {
  public:
    NavigationAgent() = default;
    NavigationAgent(const NavigationAgent&) = default;

    // Metres per second; 0 holds the agent where it is.
    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    // Degrees per second the object turns towards the way it walks.
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond);
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);

    // Sends the agent to the walkable point nearest `destination`. False, with a warning, when
    // the agent stands on no navigation mesh or nothing walkable lies near the destination.
    bool SetDestination(const Vector3& destination);
    // The walkable point the agent is heading for (or came to rest at).
    const Vector3& Destination() const { return destination_; }
    bool HasDestination() const { return hasDestination_; }
    // How far the agent still has to go along its path; 0 without a destination.
    float RemainingDistance() const;
    // Halts the agent and forgets its destination.
    void Stop();
    Vector3 Velocity() const;
    bool IsOnNavigationMesh() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavigationInternal::NavigationCrowd;

    // The agent's index in the crowd; a copy (a clone) starts outside it.
    struct CrowdSlot {
        int index = -1;
        CrowdSlot() = default;
        CrowdSlot(const CrowdSlot&) {}
        CrowdSlot& operator=(const CrowdSlot&) {
            index = -1;
            return *this;
        }
    };

    bool CheckValue(float value, const char* what) const;
    void ParametersChanged();
    NavigationInternal::NavigationCrowd* Crowd() const;

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vector3 destination_;
    bool hasDestination_ = false;
    bool travelling_ = false;  // on its way; false once it came within its stopping distance
    CrowdSlot slot_;
    Vector3 placedAt_;  // where the crowd last put the object
};

}  // namespace Engine
