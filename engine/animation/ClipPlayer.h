#pragma once
// A simple clip player: a set of clips, one of which plays at a time, picked by name. For
// machines and props that need no state machine (a robot's chassis and upper body).
//
//   player->AddClip(walkClip);
//   if (!player->Play("chasisRun")) { ... }   // no such clip: the player stops
//
// It delivers the clip's events to handlers bound by name and raises ClipEnded like the
// animator. A clip that does not loop stops the player at its end.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimatedComponent.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/core/Event.h"

namespace Engine {

class ClipPlayer : public AnimatedComponent {
  public:
    ClipPlayer() = default;
    // Clones copy the clips and what is playing, not the event bindings.
    ClipPlayer(const ClipPlayer& other);

    // Multiplies the clip's pace; negative values hold it still.
    float speed = 1;

    // Adds a clip under its own name, replacing one of the same name.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    bool HasClip(std::string_view name) const { return FindClip(name) != nullptr; }

    // Plays the clip from its start, also when it was playing already. Without a clip of that
    // name the player stops and returns false (logged once per name).
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const;
    // The clip that plays or played last; null when none did.
    const AnimationClip* CurrentClip() const { return playback_.Clip(); }
    double Time() const { return playback_.Time(); }

    CallbackId BindEvent(std::string_view name, Component* owner, std::function<void()> handler) {
        return events_.Bind(name, owner, std::move(handler));
    }
    bool UnbindEvent(std::string_view name, CallbackId id) { return events_.Unbind(name, id); }
    Event<std::string_view> ClipEnded;

  protected:
    void Animate(float deltaTime) override;

  private:
    const std::shared_ptr<const AnimationClip>* FindClip(std::string_view name) const;

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    ClipPlayback playback_;
    bool playing_ = false;
    // Counts calls of Play and Stop, so that a handler that switches clips ends the old play.
    uint64_t generation_ = 0;
    AnimationEvents events_;
    std::unordered_set<std::string> reportedMissing_;
};

}  // namespace Engine
