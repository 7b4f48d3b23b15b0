/*
 * Keeps a list of clips with distinct names and moves one play head over the chosen one. Play puts
 * in a new play head, Stop only clears the playing flag, and Animate advances the head and passes
 * its events and ends to handlers. Play and Stop both raise a generation count, by which a running
 * step notices that a handler switched or stopped the clip.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace Engine {

// The clone's play head goes on from the same clip time. Its record of missing names starts empty,
// so it logs them again.
ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : AnimatedComponent(other),
      speed(other.speed),
      clips_(other.clips_),
      playback_(other.playback_),
      playing_(other.playing_) {}

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        Log::Warning("A missing clip was given to a clip player; it is ignored");
        return;
    }
    // The play head holds its own reference, so a replaced clip that is playing runs on until the
    // next Play.
    std::erase_if(clips_, [&](const auto& kept) { return kept->Name() == clip->Name(); });
    clips_.push_back(std::move(clip));
}

const std::shared_ptr<const AnimationClip>* ClipPlayer::FindClip(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->Name() == name) return &clip;
    }
    return nullptr;
}

bool ClipPlayer::Play(std::string_view name) {
    const auto* clip = FindClip(name);
    if (!clip) {
        if (reportedMissing_.insert(std::string(name)).second)
            Log::Warning("Clip player has no clip \"" + std::string(name) + "\"; it stops");
        Stop();
        return false;
    }
    // Raised even when the same clip restarts, so the step that called the handler still ends.
    ++generation_;
    playback_ = ClipPlayback(*clip);
    playing_ = true;
    return true;
}

void ClipPlayer::Stop() {
    ++generation_;
    playing_ = false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return playing_ && playback_.Clip() && playback_.Clip()->Name() == name;
}

void ClipPlayer::Animate(float deltaTime) {
    if (!playing_) return;
    // What the calls below need, behind one reference.
    struct Step {
        ClipPlayer& player;
        Ref<ClipPlayer> self;
        uint64_t generation;
        const AnimationClip* clip;
        bool StillPlaying() const {
            // The reference is tested first: once a handler has destroyed the player, its
            // generation must not be read.
            return self && generation == player.generation_ && player.IsActiveAndEnabled();
        }
    } step{*this, Ref<ClipPlayer>(this), generation_, playback_.Clip()};
    auto onEvent = [&step](const AnimationEvent& event) {
        step.player.events_.Dispatch(event, step.clip->Name(), step.player.Name());
        return step.StillPlaying();
    };
    auto onEnd = [&step] {
        step.player.ClipEnded.Invoke(step.clip->Name());
        return step.StillPlaying();
    };
    // A NaN or infinite speed would spoil the play time for good, so it counts as 0.
    const float pace = std::isfinite(speed) ? std::max(0.0f, speed) : 0.0f;
    playback_.Advance(static_cast<double>(deltaTime) * pace, onEvent, onEnd);
    // A clip that does not loop ends the play; a clip a handler started anew is not finished.
    if (playback_.Finished()) playing_ = false;
}

}  // namespace Engine
