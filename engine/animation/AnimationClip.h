#pragma once
// A clip: a named stretch of animation of a given length, with named events at marked times.
//
// The runtime draws primitive meshes and has no skeletal poses to sample, so a clip carries
// only what the game logic sees of an animation: how long it runs, whether it loops, and the
// events that call gameplay code at marked frames ("HitEvent" at the impact frame). Clips are
// immutable once built and shared between animators and clip players; register them as
// resources when several templates use them.
#include <string>
#include <vector>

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
    AnimationClip(std::string name, float length, bool loop = false,
                  std::vector<AnimationEvent> events = {});

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Loop() const { return loop_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }

  private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationEvent> events_;
};

}  // namespace Engine
