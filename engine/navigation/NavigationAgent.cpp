/*
 * Checks and stores the agent's settings and passes movement requests on to the crowd held by the
 * navigation mesh service, which does the actual path following. OnEnable registers the agent with
 * that crowd and OnDisable takes it out again. In between, SetDestination, Stop and the queries go
 * through Crowd(), which can give null, so each of them has an answer for that case.
 */
#include "engine/navigation/NavigationAgent.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/navigation/internal/NavigationState.h"

namespace Engine {

// Looked up afresh on each call instead of being kept in a field. Null means the service was not
// found, so callers test the result before using it.
NavigationInternal::NavigationCrowd* NavigationAgent::Crowd() const {
    NavigationMesh* navigation = GetRuntime().FindService<NavigationMesh>();
    return navigation ? &navigation->state_->crowd : nullptr;
}

void NavigationAgent::OnEnable() {
    GetRuntime().Service<NavigationMesh>().state_->crowd.Register(*this);
}

void NavigationAgent::OnDisable() {
    if (NavigationInternal::NavigationCrowd* crowd = Crowd()) crowd->Unregister(*this);
}

bool NavigationAgent::CheckValue(float value, const char* what) const {
    // Zero passes, and so does -0.0, which compares equal to it; NaN and both infinities fail
    // isfinite. The setters write their field only after a true result, so a refused value leaves
    // the old one in force.
    if (std::isfinite(value) && value >= 0) return true;
    Log::Error(std::string("Refused ") + what + " " + std::to_string(value) +
               " for the navigation agent of \"" + Name() +
               "\": it must be a number of zero or "
               "more");
    return false;
}

void NavigationAgent::ParametersChanged() {
    if (NavigationInternal::NavigationCrowd* crowd = Crowd()) crowd->ApplyParameters(*this);
}

void NavigationAgent::SetSpeed(float speed) {
    if (CheckValue(speed, "speed")) {
        speed_ = speed;
        ParametersChanged();
    }
}

void NavigationAgent::SetAcceleration(float acceleration) {
    if (CheckValue(acceleration, "acceleration")) {
        acceleration_ = acceleration;
        ParametersChanged();
    }
}

void NavigationAgent::SetAngularSpeed(float degreesPerSecond) {
    // Only stored: neither this value nor the stopping distance goes through ParametersChanged, so
    // nothing is pushed to the crowd at this point.
    if (CheckValue(degreesPerSecond, "angular speed")) angularSpeed_ = degreesPerSecond;
}

void NavigationAgent::SetStoppingDistance(float distance) {
    if (CheckValue(distance, "stopping distance")) stoppingDistance_ = distance;
}

void NavigationAgent::SetRadius(float radius) {
    if (CheckValue(radius, "radius")) {
        radius_ = radius;
        ParametersChanged();
    }
}

void NavigationAgent::SetHeight(float height) {
    if (CheckValue(height, "height")) {
        height_ = height;
        ParametersChanged();
    }
}

bool NavigationAgent::SetDestination(const Vector3& destination) {
    if (!std::isfinite(destination.x) || !std::isfinite(destination.y) ||
        !std::isfinite(destination.z)) {
        Log::Error("A destination that is not a number was refused for \"" + Name() + "\"");
        return false;
    }
    // A disabled agent is handled as if there were no crowd, so it gets the same warning as one
    // that stands off the mesh.
    NavigationInternal::NavigationCrowd* crowd = IsActiveAndEnabled() ? Crowd() : nullptr;
    if (!crowd || !crowd->IsPlaced(*this)) {
        Log::Warning("The navigation agent of \"" + Name() +
                     "\" is not on a navigation mesh; its destination was not set");
        return false;
    }
    // No destination field is written in this method, so a failed Send leaves them untouched from
    // this side.
    if (!crowd->Send(*this, destination)) {
        Log::Warning("Nothing walkable lies near the destination of \"" + Name() +
                     "\"; the agent keeps its course");
        return false;
    }
    return true;
}

float NavigationAgent::RemainingDistance() const {
    if (!hasDestination_) return 0;
    NavigationInternal::NavigationCrowd* crowd = Crowd();
    // Without a crowd the straight line stands in for the path, so it can come out shorter than
    // the real way: from (0, 0, 0) to (3, 0, 4) it gives 5 even if a wall forces a detour.
    return crowd ? crowd->RemainingDistance(*this)
                 : Vector3::Distance(GetTransform().Position(), destination_);
}

void NavigationAgent::Stop() {
    // Cleared whether or not a crowd exists, so RemainingDistance gives 0 afterwards in both
    // cases. destination_ keeps its last value, which is why HasDestination has to be asked before
    // relying on it.
    hasDestination_ = travelling_ = false;
    if (NavigationInternal::NavigationCrowd* crowd = Crowd()) crowd->StopMoving(*this);
}

Vector3 NavigationAgent::Velocity() const {
    NavigationInternal::NavigationCrowd* crowd = Crowd();
    // IsPlaced is asked before AgentOf, so the Detour record is read only for an agent on the
    // mesh. Its vel is the velocity after the acceleration limit, not the desired one.
    const dtCrowdAgent* placed = crowd && crowd->IsPlaced(*this) ? crowd->AgentOf(*this) : nullptr;
    return placed ? Vector3(placed->vel[0], placed->vel[1], placed->vel[2]) : Vector3::Zero();
}

bool NavigationAgent::IsOnNavigationMesh() const {
    NavigationInternal::NavigationCrowd* crowd = Crowd();
    return crowd && crowd->IsPlaced(*this);
}

}  // namespace Engine
