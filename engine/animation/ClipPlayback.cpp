#include "engine/animation/ClipPlayback.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// A looping clip far shorter than a frame would fire its events thousands of times in one
// step; beyond this many cycles per step the earlier ones are skipped.
constexpr long long kMaxCyclesPerStep = 64;

struct Window {
    double from, to;
    bool includeFrom;
    bool Contains(double t) const { return (includeFrom ? t >= from : t > from) && t <= to; }
};

bool PlayOnce(const AnimationClip& clip, Window window, bool wasFinished,
              ClipPlayback::EventCall onEvent, ClipPlayback::EndCall onEnd) {
    if (wasFinished) return true;
    const double length = clip.Length();
    const bool reachesEnd = window.to >= length;
    window.to = std::min(window.to, length);
    for (const AnimationEvent& event : clip.Events()) {
        if (window.Contains(event.time) && !onEvent(event)) return false;
    }
    return !reachesEnd || onEnd();
}

bool PlayLooped(const AnimationClip& clip, Window window, ClipPlayback::EventCall onEvent,
                ClipPlayback::EndCall onEnd) {
    const double length = clip.Length();
    const auto last = static_cast<long long>(std::floor(window.to / length));
    auto cycle = static_cast<long long>(std::floor(window.from / length));
    cycle = std::max(cycle, last - kMaxCyclesPerStep + 1);
    for (; cycle <= last; ++cycle) {
        const double start = static_cast<double>(cycle) * length;
        for (const AnimationEvent& event : clip.Events()) {
            if (window.Contains(start + event.time) && !onEvent(event)) return false;
        }
        if (window.Contains(start + length) && !onEnd()) return false;
    }
    return true;
}

// Whether a step over `window` has any call to make: an event to fire or an end to reach.
bool CallsDue(const AnimationClip& clip, const Window& window, bool wasFinished) {
    if (!clip.Events().empty()) return true;
    if (!clip.Loop()) return !wasFinished && window.to >= clip.Length();
    // The ends a looped step reports lie after the cycle it starts in (PlayLooped).
    return std::floor(window.to / clip.Length()) > std::floor(window.from / clip.Length());
}

// A play time below which no later step of a play head that stands at `time` has a call to
// make (CallsDue), or 0 when it cannot tell. A looped step makes calls only once it reaches
// the next cycle, which lies a little beyond this even after rounding.
double QuietUntil(const AnimationClip& clip, double time, bool finished) {
    if (!clip.Events().empty()) return 0;
    if (!clip.Loop()) return finished ? std::numeric_limits<double>::infinity() : clip.Length();
    const double length = clip.Length();
    return (std::floor(time / length) + 1) * length * (1 - 1e-12);
}

}  // namespace

bool ClipPlayback::Advance(double seconds, EventCall onEvent, EndCall onEnd) {
    if (!clip_) return true;
    const Window window{time_, time_ + std::max(0.0, seconds), fresh_};
    const bool wasFinished = finished_;
    // Settle the play head before any call: a call may replace or destroy this object, so
    // nothing below touches a member, and the clip is held for the calls (most steps have
    // none to make, and skip the two atomic counts of holding it).
    time_ = window.to;
    fresh_ = false;
    if (!clip_->Loop()) finished_ = time_ >= clip_->Length();
    if (window.to < quietUntil_) return true;
    if (!CallsDue(*clip_, window, wasFinished)) {
        quietUntil_ = QuietUntil(*clip_, time_, finished_);
        return true;
    }
    const std::shared_ptr<const AnimationClip> clip = clip_;
    if (!clip->Loop()) return PlayOnce(*clip, window, wasFinished, onEvent, onEnd);
    return PlayLooped(*clip, window, onEvent, onEnd);
}

double ClipPlayback::NormalizedTime() const {
    if (!clip_) return 0;
    if (clip_->Length() > 0) return time_ / clip_->Length();
    return fresh_ ? 0 : 1;
}

}  // namespace Engine
