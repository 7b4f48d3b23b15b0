#include "bench/characters/AnimatedCrowd.h"

#include <cmath>
#include <string>

#include "engine/animation/AnimationCurve.h"

namespace Bench {
namespace {

using Engine::BoneCurves;
using Engine::Keyframe;
using Engine::Quaternion;
using Engine::Vector3;

constexpr float kFrameTime = 1.0f / 60;

struct BoneSpec {
    const char* name;
    int parent;  // index into the table, -1 for the root object
    Vector3 local;
    bool upperBody;
};

const BoneSpec kBones[AnimatedCrowd::kBoneCount] = {
    {"Hips", -1, {0, 1.0f, 0}, false},        {"Spine", 0, {0, 0.1f, 0}, true},
    {"Chest", 1, {0, 0.25f, 0}, true},        {"Neck", 2, {0, 0.25f, 0}, true},
    {"Head", 3, {0, 0.1f, 0}, true},          {"UpperArmL", 2, {-0.26f, 0.2f, 0}, true},
    {"ForearmL", 5, {0, -0.3f, 0}, true},     {"HandL", 6, {0, -0.3f, 0}, true},
    {"UpperArmR", 2, {0.26f, 0.2f, 0}, true}, {"ForearmR", 8, {0, -0.3f, 0}, true},
    {"HandR", 9, {0, -0.3f, 0}, true},        {"ThighL", 0, {-0.1f, -0.1f, 0}, false},
    {"ShinL", 11, {0, -0.45f, 0}, false},     {"ThighR", 0, {0.1f, -0.1f, 0}, false},
    {"ShinR", 13, {0, -0.45f, 0}, false},
};

// A looping clip whose every bone swings about X with five keys; the hips also bob.
std::shared_ptr<const Engine::AnimationClip> Swing(const char* name, float length, float degrees,
                                                   bool upperBodyOnly) {
    std::vector<BoneCurves> curves;
    for (int b = 0; b < AnimatedCrowd::kBoneCount; ++b) {
        if (upperBodyOnly && !kBones[b].upperBody) continue;
        BoneCurves& bone = curves.emplace_back();
        bone.bone = kBones[b].name;
        const float phase = b * 0.37f;
        for (int k = 0; k < 5; ++k) {
            const float t = length * k / 4;
            const float angle = degrees * std::sin(phase + 6.2831853f * k / 4);
            bone.rotation.push_back({t, Quaternion::Euler(angle, 0.3f * angle, 0)});
        }
        if (b == 0) {
            for (int k = 0; k < 5; ++k)
                bone.position.push_back({length * k / 4, Vector3(0, 1.0f + 0.05f * (k % 2), 0)});
        }
    }
    return std::make_shared<const Engine::AnimationClip>(
        name, length, true, std::vector<Engine::AnimationEvent>{}, std::move(curves));
}

float Checksum(const BoneCurves& bone, float time) {
    float sum = 0;
    if (!bone.position.empty()) sum += Engine::Sample(bone.position, time).y;
    if (!bone.rotation.empty()) sum += Engine::Sample(bone.rotation, time).w;
    if (!bone.scale.empty()) sum += Engine::Sample(bone.scale, time).x;
    return sum;
}

float SampleClip(const Engine::AnimationClip& clip, double time) {
    const float at = static_cast<float>(std::fmod(time, static_cast<double>(clip.Length())));
    float sum = 0;
    for (const BoneCurves& bone : clip.Curves())
        sum += Checksum(bone, at);
    return sum;
}

}  // namespace

AnimatedCrowd::AnimatedCrowd(int characters)
    : controller_(std::make_shared<Engine::AnimatorController>()),
      walk_(Swing("Walk", 1.1f, 25, false)),
      run_(Swing("Run", 0.7f, 45, false)),
      attack_(Swing("Attack", 0.9f, 60, true)) {
    controller_->name = "Crowd";
    controller_->AddBool("Running");
    Engine::AnimatorController::Layer& base = controller_->AddLayer("Base");
    base.AddState("Walk", walk_);
    base.AddState("Run", run_);
    base.AddTransition("Walk", "Run").If("Running").duration = kFadeSeconds;
    base.AddTransition("Run", "Walk").IfNot("Running").duration = kFadeSeconds;
    Engine::AnimatorController::Layer& upper = controller_->AddLayer("UpperBody");
    upper.mask = {"Spine"};
    upper.AddState("Attack", attack_);
    for (int c = 0; c < characters; ++c) {
        Engine::SceneObject* root = runtime_.CreateObject("Character");
        root->transform.SetPosition(
            {static_cast<float>(c % 20) * 2, 0, static_cast<float>(c / 20) * 2});
        std::vector<Engine::SceneObject*> made;
        for (const BoneSpec& spec : kBones) {
            Engine::SceneObject* bone =
                runtime_.CreateObject(spec.name, spec.parent < 0 ? root : made[spec.parent]);
            bone->transform.SetLocalPosition(spec.local);
            made.push_back(bone);
        }
        animators_.push_back(root->AddComponent<Engine::Animator>(controller_));
    }
}

void AnimatedCrowd::Frame() {
    if (frame_ % kFramesPerSwitch == 0 && frame_ > 0) {
        running_ = !running_;
        for (Engine::Animator* animator : animators_)
            animator->SetBool("Running", running_);
    }
    ++frame_;
    runtime_.Step(kFrameTime);
}

float AnimatedCrowd::BareCurveFrame() {
    // The same schedule as the animators keep: a switch every FramesPerSwitch frames starts
    // the state switched to from its beginning and a fade during which both base clips are
    // sampled, counted as the animator counts it.
    if (bareFrame_ % kFramesPerSwitch == 0 && bareFrame_ > 0) {
        bareRunning_ = !bareRunning_;
        (bareRunning_ ? runTime_ : walkTime_) = 0;
        fading_ = true;
        fadeElapsed_ = 0;
    }
    ++bareFrame_;
    walkTime_ += kFrameTime;
    runTime_ += kFrameTime;
    attackTime_ += kFrameTime;
    if (fading_) {
        fadeElapsed_ += kFrameTime;
        if (fadeElapsed_ >= kFadeSeconds) fading_ = false;
    }
    float sum = 0;
    for (size_t c = 0; c < animators_.size(); ++c) {
        if (fading_)
            sum += SampleClip(bareRunning_ ? *walk_ : *run_, bareRunning_ ? walkTime_ : runTime_);
        sum += SampleClip(bareRunning_ ? *run_ : *walk_, bareRunning_ ? runTime_ : walkTime_);
        sum += SampleClip(*attack_, attackTime_);
    }
    return sum;
}

}  // namespace Bench
