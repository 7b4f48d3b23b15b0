/*
 * Turns authored clip data into a form that playback can rely on. The constructor settles the
 * length first, then checks events and curves against it: unusable entries are dropped, times
 * outside the clip are clamped, and what remains is sorted by time. Repairs are logged as warnings
 * instead of failing, so a faulty clip still loads. The helpers take their lists by value and
 * return or alter the repaired ones, which the clip then keeps.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace Engine {
namespace {

float CheckedLength(const std::string& clip, float length) {
    if (std::isfinite(length) && length >= 0) return length;
    Log::Warning("Animation clip \"" + clip + "\" has an invalid length; it is treated as 0");
    return 0;
}

std::vector<AnimationEvent> CheckedEvents(const std::string& clip, float length,
                                          std::vector<AnimationEvent> events) {
    std::vector<AnimationEvent> kept;
    for (AnimationEvent& event : events) {
        if (event.name.empty()) {
            Log::Warning("Animation clip \"" + clip +
                         "\" has an event without a name; it is "
                         "dropped");
            continue;
        }
        if (!std::isfinite(event.time) || event.time < 0 || event.time > length) {
            Log::Warning("Animation event \"" + event.name + "\" of clip \"" + clip +
                         "\" lies outside the clip; it is moved into it");
            // In a clip of length 2, an event at 2.5 moves to 2 and one at -1 to 0. A time that is
            // not finite goes to the start, since clamping would leave NaN as it is.
            event.time = std::isfinite(event.time) ? std::clamp(event.time, 0.0f, length) : 0;
        }
        kept.push_back(std::move(event));
    }
    // The stable sort keeps events with equal times in authored order, including those just
    // clamped to the same end.
    std::stable_sort(
        kept.begin(), kept.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return kept;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Also refuses a quaternion of almost no length (a squared length of 1e-12 or less), because it
// cannot be normalised into a rotation.
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           Quaternion::Dot(q, q) > 1e-12f;
}

template <class T>
void CheckKeys(const std::string& where, float length, std::vector<Keyframe<T>>& keys) {
    const size_t before = keys.size();
    // Must come before the clamping and sorting below: NaN passes through a clamp unchanged and
    // would break the ordering that the sort needs.
    std::erase_if(keys, [](const Keyframe<T>& key) {
        return !std::isfinite(key.time) || !Finite(key.value);
    });
    if (keys.size() != before)
        Log::Warning(where + " has keys that are not numbers; they are dropped");
    // Gathers all moved keys into one warning per curve.
    bool moved = false;
    for (Keyframe<T>& key : keys) {
        if (key.time >= 0 && key.time <= length) continue;
        key.time = std::clamp(key.time, 0.0f, length);
        moved = true;
    }
    if (moved) Log::Warning(where + " has keys outside the clip; they are moved into it");
    // Sample searches the keys by binary search and reads the first and last as the ends of the
    // curve, so they have to be in time order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

// A bone whose keys were all dropped is still kept, with empty curves.
std::vector<BoneCurves> CheckedCurves(const std::string& clip, float length,
                                      std::vector<BoneCurves> curves) {
    std::vector<BoneCurves> kept;
    for (BoneCurves& bone : curves) {
        if (bone.bone.empty()) {
            Log::Warning("Animation clip \"" + clip +
                         "\" has curves without a bone; they are dropped");
            continue;
        }
        const std::string where = "Animation clip \"" + clip + "\", bone \"" + bone.bone + "\",";
        CheckKeys(where, length, bone.position);
        CheckKeys(where, length, bone.rotation);
        CheckKeys(where, length, bone.scale);
        // Runs after CheckKeys, which has already removed the rotations too short to normalise.
        for (Keyframe<Quaternion>& key : bone.rotation)
            key.value = key.value.Normalized();
        kept.push_back(std::move(bone));
    }
    return kept;
}

}  // namespace

// The initialisers run in the order the members are declared, so name_ is ready for the warning in
// CheckedLength, and length_ is already repaired when the body tests it. An invalid length on a
// looping clip therefore becomes 0 and ends the loop as well.
AnimationClip::AnimationClip(std::string name, float length, bool loop,
                             std::vector<AnimationEvent> events, std::vector<BoneCurves> curves)
    : name_(std::move(name)), length_(CheckedLength(name_, length)), loop_(loop) {
    if (loop_ && length_ == 0) {
        // A loop of no length would repeat endlessly within one frame.
        Log::Warning("Animation clip \"" + name_ +
                     "\" has no length and cannot loop; it plays "
                     "once");
        loop_ = false;
    }
    events_ = CheckedEvents(name_, length_, std::move(events));
    curves_ = CheckedCurves(name_, length_, std::move(curves));
}

}  // namespace Engine
