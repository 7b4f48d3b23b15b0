#pragma once
// How the tween kinds are made: a core with the shared settings, registered with the
// object's tween service. Internal to the tween facility.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/math/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"

namespace Platform {

struct TweenFactory {
    // Registers a tween of `owner` with `begin` and `apply` (see TweenCore).
    static Tween Make(Engine::SceneObject& owner, float duration, std::function<bool()> begin,
                      std::function<bool(float)> apply);
    // False (with a warning naming the kind of tween and the object) for a value that is not
    // a number.
    static bool CheckFinite(float value, std::string_view kind, const Engine::SceneObject& owner);
    static bool CheckFinite(const Engine::Vector3& value, std::string_view kind,
                            const Engine::SceneObject& owner);
};

}  // namespace Platform
