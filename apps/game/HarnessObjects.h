#pragma once
// Scene objects that automation scripts name: placed onto a marker ("place") and described in
// the state dump ("watch"). A name finds an active object first and an inactive one only when
// no active one has it, so that the markers of the level in play win over the same-named
// markers of levels switched off, and a hero switched off can still be placed and watched.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
class SceneObject;
}  // namespace Engine

namespace Game {

Engine::SceneObject* FindNamedObject(Engine::Runtime& runtime, const std::string& name);

// Moves the object named `name` onto the world position and rotation of the object named
// `marker`; its physics body follows at the next step, stopped, so that it starts from rest
// where it was put. False with the cause in `error` when either is not there.
bool PlaceOnMarker(Engine::Runtime& runtime, const std::string& name, const std::string& marker,
                   std::string& error);

// One member per name, in the order given: {"position": [x, y, z], "active": whether it is
// active in the scene, "animatorState": the state its animator (on it or below it) plays on
// the first layer, or null}; null for a name no object has.
nlohmann::ordered_json DescribeObjects(Engine::Runtime& runtime,
                                       const std::vector<std::string>& names);

}  // namespace Game
