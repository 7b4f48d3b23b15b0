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
            event.time = std::isfinite(event.time) ? std::clamp(event.time, 0.0f, length) : 0;
        }
        kept.push_back(std::move(event));
    }
    std::stable_sort(
        kept.begin(), kept.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return kept;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop,
                             std::vector<AnimationEvent> events)
    : name_(std::move(name)), length_(CheckedLength(name_, length)), loop_(loop) {
    if (loop_ && length_ == 0) {
        // A loop of no length would repeat endlessly within one frame.
        Log::Warning("Animation clip \"" + name_ +
                     "\" has no length and cannot loop; it plays "
                     "once");
        loop_ = false;
    }
    events_ = CheckedEvents(name_, length_, std::move(events));
}

}  // namespace Engine
