#pragma once
// Characters of 15 bones driven by an animator with two layers: a base layer that cross-fades
// between a walk and a run every half second, and an upper-body layer (masked at the spine)
// that plays an attack over them. Also two bare loops that evaluate the very same curves at the
// same clip times, with nothing around them. The one our animator is measured against writes
// the result the animator must give, each character's final local pose (the cross-fade
// blended, the attack over the upper body), into a plain array of transforms: the raw cost of
// the same result. The other only sums the samples, the cost of the curves alone, printed for
// comparison.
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
    // The same curve evaluations as a frame of Frame(), blended and written as the final
    // local pose of every bone of every character into a plain array; returns one of them.
    float BarePoseFrame();
    // The same curve evaluations, summed into a checksum.
    float BareCurveFrame();

  private:
    // What a bare loop keeps of the animators' schedule: clip times and the fade.
    struct BareClock {
        void Tick();
        double walkTime = 0, runTime = 0, attackTime = 0;
        bool running = false;
        bool fading = false;
        float fadeElapsed = 0;
        long long frame = 0;
    };
    struct PlainTransform {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
        Engine::Vector3 scale = Engine::Vector3::One();
    };

    Engine::Runtime runtime_;
    std::shared_ptr<Engine::AnimatorController> controller_;
    std::shared_ptr<const Engine::AnimationClip> walk_, run_, attack_;
    std::vector<Engine::Animator*> animators_;
    long long frame_ = 0;
    bool running_ = false;
    BareClock poseClock_, curveClock_;
    // [character * kBoneCount + bone]
    std::vector<PlainTransform> barePoses_;
    // Per curve of the attack clip: its bone (the base clips have one curve per bone, in order).
    std::vector<int> attackBones_;
};

}  // namespace Bench
