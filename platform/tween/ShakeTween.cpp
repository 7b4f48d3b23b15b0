// The position shake: a path of random offsets around the start, walked in equal steps.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/Quaternion.h"
#include "platform/tween/TweenFactory.h"
#include "platform/tween/TweenService.h"

namespace Platform {
namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

// Three normally distributed components favour no direction. A draw too short to normalize
// reliably is thrown away and repeated.
Vector3 RandomDirection(std::mt19937& random) {
    std::normal_distribution<float> normal;
    for (;;) {
        Vector3 v{normal(random), normal(random), normal(random)};
        if (v.SqrMagnitude() > 1e-6f) return v.Normalized();
    }
}

// Offsets from the start position, one per shake; the last is zero, so the shake ends where
// it began.
std::vector<Vector3> ShakePath(std::mt19937& random, float duration, float strength, int vibrato,
                               float randomness, bool fadeOut) {
    // Ten shakes a second over 0.5 seconds give 5. The minimum of 2 keeps the divisor below above
    // zero and leaves at least one offset before the closing zero.
    const int shakes = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    std::uniform_real_distribution<float> turn(-randomness, randomness);
    std::vector<Vector3> path;
    Vector3 direction = RandomDirection(random);
    for (int i = 0; i < shakes - 1; ++i) {
        // With 5 shakes the four offsets reach 100, 75, 50 and 25 percent of the strength.
        const float reach =
            fadeOut ? strength * (1.0f - static_cast<float>(i) / (shakes - 1)) : strength;
        path.push_back(direction * reach);
        // Swing back the other way, give or take the randomness.
        direction = Quaternion::AngleAxis(turn(random), RandomDirection(random)) * -direction;
    }
    path.push_back(Vector3::Zero());
    return path;
}

// Each offset takes an equal share of t. With 5 offsets, t = 0.5 gives 2.5, halfway from the
// second offset to the third.
Vector3 PointOnPath(const std::vector<Vector3>& path, float t) {
    const float steps = static_cast<float>(path.size());
    const float along = std::clamp(t, 0.0f, 1.0f) * steps;
    // At t = 1 the product equals the path's size, so the index is held at the last offset and the
    // blend factor becomes 1.
    const size_t step = std::min(path.size() - 1, static_cast<size_t>(along));
    const Vector3 from = step == 0 ? Vector3::Zero() : path[step - 1];
    return Vector3::LerpUnclamped(from, path[step], along - static_cast<float>(step));
}

}  // namespace

// Draws the whole path at the call but reads the start position only once the delay is over. The t
// it receives is already eased, so under the default ease the early shakes pass faster than the
// late ones.
Tween Tween::ShakePosition(SceneObject& target, float duration, float strength, int vibrato,
                           float randomness, bool fadeOut) {
    if (!TweenFactory::CheckFinite(strength, "A shake", target) ||
        !TweenFactory::CheckFinite(randomness, "A shake", target) ||
        !TweenFactory::CheckFinite(duration, "A shake", target))
        return {};
    auto& random = target.GetRuntime().Service<TweenService>().Random();
    auto path = std::make_shared<const std::vector<Vector3>>(
        ShakePath(random, std::max(0.0f, duration), std::fabs(strength), std::max(0, vibrato),
                  std::clamp(randomness, 0.0f, 180.0f), fadeOut));
    auto start = std::make_shared<Vector3>();
    Engine::Ref<SceneObject> ref(&target);
    auto begin = [ref, start] {
        if (!ref) return false;
        *start = ref->transform.LocalPosition();
        return true;
    };
    auto apply = [ref, start, path](float t) {
        if (!ref) return false;
        // Offsets are added to the stored start, not to the current position, so they don't build
        // up from frame to frame.
        ref->transform.SetLocalPosition(*start + PointOnPath(*path, t));
        return true;
    };
    return TweenFactory::Make(target, duration, begin, apply);
}

}  // namespace Platform
