#pragma once
// The play head of one clip: how far it has played and which events and clip ends a step
// passes. Shared by the animator's states and the clip player.
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/core/CallRef.h"

namespace Engine {

class ClipPlayback {
  public:
    // Called for each event a step passes and for each end of the clip (the end of every
    // cycle of a looping clip, the one end of any other). Returning false stops the step at
    // once: the call may have changed or removed whatever owns this play head.
    using EventCall = CallRef<bool(const AnimationEvent&)>;
    using EndCall = CallRef<bool()>;

    ClipPlayback() = default;
    explicit ClipPlayback(std::shared_ptr<const AnimationClip> clip) : clip_(std::move(clip)) {}

    // Plays `seconds` of clip time. Events fire when the play head passes their time; events at
    // 0 fire on the first step, even an empty one. A clip that does not loop holds its last
    // frame after its end and fires nothing more. Returns false when a call stopped the step.
    bool Advance(double seconds, EventCall onEvent, EndCall onEnd);

    const AnimationClip* Clip() const { return clip_.get(); }
    // Clip time played since the start, past the length for loops and held clips.
    double Time() const { return time_; }
    // Time in lengths of the clip: 1 at the end of the first cycle. A clip of no length reads
    // 0 before its first step and 1 after it.
    double NormalizedTime() const;
    // A clip that does not loop has reached its end.
    bool Finished() const { return finished_; }

  private:
    std::shared_ptr<const AnimationClip> clip_;
    double time_ = 0;
    // Play time below which a step has no call to make, as far as the last step could tell
    // (the next end of a clip without events), so that most steps skip looking.
    double quietUntil_ = 0;
    bool fresh_ = true;
    bool finished_ = false;
};

}  // namespace Engine
