#pragma once
// A clip: a named stretch of animation of a given length, with named events at marked times
// and keyframed curves that pose named bones.
//
// Characters are hierarchies of primitive limbs whose bone objects the animator poses from the
// clips' curves (AnimationCurve.h). Events call gameplay code at marked frames ("HitEvent" at
// the impact frame). Clips are authored in C++ by content, immutable once built and shared
// between animators and clip players; register them as resources when several templates use
// them.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Resources.h"

namespace Engine {

struct AnimationEvent {
    // Seconds from the start of the clip, 0..length.
    float time = 0;
    // The name handlers are bound to (Animator::BindEvent, ClipPlayer::BindEvent).
    std::string name;
};

class AnimationClip : public Resource {
  public:
    // Bad data is repaired with a warning that names the clip: a negative or non-finite length
    // becomes 0, a zero-length clip does not loop, event times are clamped into the clip and
    // nameless events are dropped. Events are kept in time order (authored order for ties).
    // Curves without a bone name are dropped; keys that are not numbers are dropped, keys
    // outside the clip moved into it, and each curve is kept in time order.
    AnimationClip(std::string name, float length, bool loop = false,
                  std::vector<AnimationEvent> events = {}, std::vector<BoneCurves> curves = {});

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Loop() const { return loop_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }
    const std::vector<BoneCurves>& Curves() const { return curves_; }

  private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationEvent> events_;
    std::vector<BoneCurves> curves_;
};

}  // namespace Engine
