/*
 * Finds scene objects by name for automation scripts, moves one onto another and reports their
 * state as JSON. Both jobs look names up through FindNamedObject, so a script places and watches
 * the same object under one name. Nothing is kept between calls: each call searches the runtime
 * again.
 */
#include "apps/game/HarnessObjects.h"

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsBody.h"

namespace Game {
namespace {

// Bodies of the object and everything below it carry the velocity of where they were.
void StopBodies(Engine::SceneObject& object) {
    for (Engine::PhysicsBody* body : object.GetComponentsInChildren<Engine::PhysicsBody>(true)) {
        // Kinematic bodies are not driven by their velocity, so there is no motion to take from
        // them.
        if (body->IsKinematic()) continue;
        body->SetVelocity(Engine::Vector3::Zero());
        body->SetAngularVelocity(Engine::Vector3::Zero());
    }
}

// Gives null when there is no animator, no layer or no state name. The layer count is tested first
// because layer 0 is read next.
nlohmann::ordered_json AnimatorState(const Engine::SceneObject& object) {
    const auto* animator = object.GetComponentInChildren<Engine::Animator>(true);
    if (!animator || animator->LayerCount() == 0) return nullptr;
    const std::string_view state = animator->GetCurrentStateInfo(0).name;
    if (state.empty()) return nullptr;
    return std::string(state);
}

}  // namespace

Engine::SceneObject* FindNamedObject(Engine::Runtime& runtime, const std::string& name) {
    if (Engine::SceneObject* active = runtime.Find(name)) return active;
    return runtime.Find(name, true);
}

bool PlaceOnMarker(Engine::Runtime& runtime, const std::string& name, const std::string& marker,
                   std::string& error) {
    Engine::SceneObject* object = FindNamedObject(runtime, name);
    if (!object) {
        error = "there is no scene object named \"" + name + "\"";
        return false;
    }
    // Both names are looked up before anything moves, so a missing marker leaves the object where
    // it was.
    const Engine::SceneObject* point = FindNamedObject(runtime, marker);
    if (!point) {
        error = "there is no marker named \"" + marker + "\"";
        return false;
    }
    object->transform.SetPositionAndRotation(point->transform.Position(),
                                             point->transform.Rotation());
    StopBodies(*object);
    return true;
}

// A name given twice yields one member, since the second pass writes over the first. A name that
// is not found still gets its member, as null, so readers can tell it from a name they never asked
// for.
nlohmann::ordered_json DescribeObjects(Engine::Runtime& runtime,
                                       const std::vector<std::string>& names) {
    nlohmann::ordered_json objects = nlohmann::ordered_json::object();
    for (const std::string& name : names) {
        const Engine::SceneObject* object = FindNamedObject(runtime, name);
        if (!object) {
            objects[name] = nullptr;
            continue;
        }
        const Engine::Vector3 position = object->transform.Position();
        objects[name] = {
            {"position", {position.x, position.y, position.z}},
            {"active", object->ActiveInHierarchy()},
            {"animatorState", AnimatorState(*object)},
        };
    }
    return objects;
}

}  // namespace Game
