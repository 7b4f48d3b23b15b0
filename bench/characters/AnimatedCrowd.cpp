/*
 * Sets up a crowd whose characters share one animator controller and three generated clips, then
 * offers three ways to do a frame of the same curve work. Frame flips the shared "Running"
 * parameter on schedule and steps the runtime. The two bare loops never read the animators' state:
 * each advances a clock of its own and derives clip times and fade from it. To stay on the same
 * frame, all three must therefore be called equally often.
 */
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
    // True for just the spine and the bones below it, so the attack clip drives the bones that the
    // layer's mask names.
    bool upperBody;
};

// A parent must stand before its children, because the constructor looks it up among the bones
// already made. The hips must stay first: Swing gives position keys to index 0. The row order is
// also the order of the base clips' curves and of each character's bare poses.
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
        // Shifts each bone along the sine, so that the bones do not all reach their extremes
        // together.
        const float phase = b * 0.37f;
        // The last key lies one full turn after the first, so the loop closes without a jump. For
        // the hips in "Walk" (length 1.1, 25 degrees) the keys fall at 0, 0.275, 0.55, 0.825 and
        // 1.1 with angles of about 0, 25, 0, -25 and 0.
        for (int k = 0; k < 5; ++k) {
            const float t = length * k / 4;
            const float angle = degrees * std::sin(phase + 6.2831853f * k / 4);
            bone.rotation.push_back({t, Quaternion::Euler(angle, 0.3f * angle, 0)});
        }
        // The height goes 1, 1.05, 1, 1.05, 1, two bobs a cycle around the hips' height in the
        // table. The attack skips bone 0 and so has no position keys.
        if (b == 0) {
            for (int k = 0; k < 5; ++k)
                bone.position.push_back({length * k / 4, Vector3(0, 1.0f + 0.05f * (k % 2), 0)});
        }
    }
    return std::make_shared<const Engine::AnimationClip>(
        name, length, true, std::vector<Engine::AnimationEvent>{}, std::move(curves));
}

// One component of each sample is enough to make the result depend on it. Curves without keys are
// skipped.
float Checksum(const BoneCurves& bone, float time) {
    float sum = 0;
    if (!bone.position.empty()) sum += Engine::Sample(bone.position, time).y;
    if (!bone.rotation.empty()) sum += Engine::Sample(bone.rotation, time).w;
    if (!bone.scale.empty()) sum += Engine::Sample(bone.scale, time).x;
    return sum;
}

// Where a looping clip that has played `time` seconds stands.
float At(const Engine::AnimationClip& clip, double time) {
    // The remainder is taken in double before narrowing, so precision does not fade as the time
    // grows. In a clip of length 1.1, time 1.25 gives 0.15.
    return static_cast<float>(std::fmod(time, static_cast<double>(clip.Length())));
}

float SampleClip(const Engine::AnimationClip& clip, double time) {
    const float at = At(clip, time);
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
        // Rows of twenty, two units apart; the integer division picks the row. Character 45 stands
        // at x = 10, z = 4.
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
        for (const BoneSpec& spec : kBones)
            barePoses_.push_back({spec.local, Quaternion::Identity(), Vector3::One()});
    }
    // Same test and order as in Swing, so entry i is the bone of the attack's curve i: bones 1 to
    // 10, the spine being curve 0.
    for (int b = 0; b < kBoneCount; ++b) {
        if (kBones[b].upperBody) attackBones_.push_back(b);
    }
}

void AnimatedCrowd::Frame() {
    // The switch comes before the step so that this very step sees it. Frame 0 is excluded, which
    // leaves the first 30 frames walking.
    if (frame_ % kFramesPerSwitch == 0 && frame_ > 0) {
        running_ = !running_;
        for (Engine::Animator* animator : animators_)
            animator->SetBool("Running", running_);
    }
    ++frame_;
    runtime_.Step(kFrameTime);
}

void AnimatedCrowd::BareClock::Tick() {
    // The same schedule as the animators keep: a switch every FramesPerSwitch frames starts
    // the state switched to from its beginning and a fade during which both base clips are
    // sampled, counted as the animator counts it.
    if (frame % kFramesPerSwitch == 0 && frame > 0) {
        running = !running;
        (running ? runTime : walkTime) = 0;
        fading = true;
        fadeElapsed = 0;
    }
    ++frame;
    // Both base times advance, as the leaving clip plays on during the fade. Afterwards its time
    // runs on unused until the next switch to it sets it to zero.
    walkTime += kFrameTime;
    runTime += kFrameTime;
    attackTime += kFrameTime;
    if (fading) {
        // The switching frame already counts: its fade stands at 1/60 s, a weight of about 0.07
        // for the arriving clip. The frame that reaches the full duration is no longer blended.
        fadeElapsed += kFrameTime;
        if (fadeElapsed >= kFadeSeconds) fading = false;
    }
}

float AnimatedCrowd::BarePoseFrame() {
    poseClock_.Tick();
    const BareClock& clock = poseClock_;
    // `running` has already flipped when a fade starts, so it names the clip being faded in.
    const Engine::AnimationClip& arriving = clock.running ? *run_ : *walk_;
    const Engine::AnimationClip& leaving = clock.running ? *walk_ : *run_;
    const float arrivingAt = At(arriving, clock.running ? clock.runTime : clock.walkTime);
    const float leavingAt = At(leaving, clock.running ? clock.walkTime : clock.runTime);
    const float attackAt = At(*attack_, clock.attackTime);
    // Used just while fading, when it lies between 0 and 1.
    const float arrivingWeight = clock.fadeElapsed / kFadeSeconds;
    // Samples are stored before they are blended: reading one straight back from its return
    // waits on a slow store-to-load forward.
    Quaternion arrivingRotations[kBoneCount], leavingRotations[kBoneCount];
    Vector3 arrivingRoot, leavingRoot;
    for (size_t c = 0; c < animators_.size(); ++c) {
        // Only the root's position is rewritten each frame; the other bones keep the offsets, and
        // all bones the scale, set in the constructor.
        PlainTransform* pose = &barePoses_[c * kBoneCount];
        // The base clips have one curve per bone, in bone order; only the root has positions.
        const std::vector<BoneCurves>& to = arriving.Curves();
        if (!clock.fading) {
            pose[0].position = Engine::Sample(to[0].position, arrivingAt);
            for (int b = 0; b < kBoneCount; ++b)
                pose[b].rotation = Engine::Sample(to[b].rotation, arrivingAt);
        } else {
            const std::vector<BoneCurves>& from = leaving.Curves();
            arrivingRoot = Engine::Sample(to[0].position, arrivingAt);
            leavingRoot = Engine::Sample(from[0].position, leavingAt);
            for (int b = 0; b < kBoneCount; ++b) {
                arrivingRotations[b] = Engine::Sample(to[b].rotation, arrivingAt);
                leavingRotations[b] = Engine::Sample(from[b].rotation, leavingAt);
            }
            // Linear blends, the rotations normalised, the leaving one taken on the same side.
            const float t = arrivingWeight;
            pose[0].position = Vector3::LerpUnclamped(leavingRoot, arrivingRoot, t);
            for (int b = 0; b < kBoneCount; ++b) {
                const Quaternion& q = arrivingRotations[b];
                const Quaternion& p = leavingRotations[b];
                // q and -q are the same rotation, so a negative dot product means the two lie on
                // opposite sides. Negating the leaving weight (at t = 0.25, -0.75 instead of 0.75)
                // blends along the short way and keeps the sum away from zero length.
                const float s = Quaternion::Dot(p, q) < 0 ? t - 1 : 1 - t;
                const Quaternion sum{p.x * s + q.x * t, p.y * s + q.y * t, p.z * s + q.z * t,
                                     p.w * s + q.w * t};
                const float inverse = 1 / std::sqrt(Quaternion::Dot(sum, sum));
                pose[b].rotation = {sum.x * inverse, sum.y * inverse, sum.z * inverse,
                                    sum.w * inverse};
            }
        }
        // Written last and at full weight, so it replaces the base rotation of the upper body;
        // hips and legs keep theirs.
        const std::vector<BoneCurves>& attack = attack_->Curves();
        for (size_t i = 0; i < attack.size(); ++i)
            pose[attackBones_[i]].rotation = Engine::Sample(attack[i].rotation, attackAt);
    }
    // Hands the caller a value that depends on the work. Needs at least one character.
    return barePoses_.back().rotation.w;
}

float AnimatedCrowd::BareCurveFrame() {
    // A separate clock, so that BarePoseFrame does not advance this loop's time.
    curveClock_.Tick();
    const BareClock& clock = curveClock_;
    float sum = 0;
    for (size_t c = 0; c < animators_.size(); ++c) {
        // A base clip has 16 curves (15 rotations and the hips' position) and the attack 10, so a
        // character costs 42 samples during a fade and 26 otherwise, as in BarePoseFrame.
        if (clock.fading) {
            sum += SampleClip(clock.running ? *walk_ : *run_,
                              clock.running ? clock.walkTime : clock.runTime);
        }
        sum += SampleClip(clock.running ? *run_ : *walk_,
                          clock.running ? clock.runTime : clock.walkTime);
        sum += SampleClip(*attack_, clock.attackTime);
    }
    return sum;
}

}  // namespace Bench
