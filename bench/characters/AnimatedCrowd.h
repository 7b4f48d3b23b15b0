#pragma once
// Characters of 15 bones driven by an animator with two layers: a base layer that cross-fades
// between a walk and a run every half second, and an upper-body layer (masked at the spine)
// that plays an attack over them. Also the bare loop that evaluates the very same curves at the
// same clip times, with nothing around it: the floor our animator is measured against.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"

namespace Bench {

class AnimatedCrowd {
  public:
    static constexpr int kBoneCount = 15;
    static constexpr int kFramesPerSwitch = 30;  // the walk and the run swap every half second
    static constexpr float kFadeSeconds = 0.25f;

    explicit AnimatedCrowd(int characters);

    // One frame of the runtime (1/60 s): the animation phase poses every character.
    void Frame();
    // The same curve evaluations as a frame of Frame(), summed into a checksum.
    float BareCurveFrame();

  private:
    Engine::Runtime runtime_;
    std::shared_ptr<Engine::AnimatorController> controller_;
    std::shared_ptr<const Engine::AnimationClip> walk_, run_, attack_;
    std::vector<Engine::Animator*> animators_;
    long long frame_ = 0;
    bool running_ = false;
    // The bare loop's own clock: clip times and the fade, as the animator keeps them.
    double walkTime_ = 0, runTime_ = 0, attackTime_ = 0;
    bool bareRunning_ = false;
    bool fading_ = false;
    float fadeElapsed_ = 0;
    long long bareFrame_ = 0;
};

}  // namespace Bench
