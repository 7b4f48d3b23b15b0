#pragma once
// The animator: plays the states of a controller (AnimatorController.h) on the layers of a
// character, moved between states by its parameters, and calls gameplay code from clip events.
//
//   auto* animator = object->AddComponent<Animator>(controller);
//   animator->SetTrigger("AirPunch");
//   animator->BindEvent("HitEvent", this, [this] { HitEvent(); });   // in the handler's Wake
//
// Each frame, in the animation phase, every layer in order first takes the first transition
// whose conditions hold, then plays its current state for the frame (game time by default,
// real time with AnimatorUpdateMode::UnscaledTime) and delivers the events it passes. Then the
// bones take the blended pose of what the layers play (AnimatorPose.h: layer weights, masks
// and cross-fades), and then the inverse-kinematics handlers run on that pose (also without a
// controller). A trigger stays set until a transition that tests it is taken or ResetTrigger
// clears it.
//
// Handlers may set parameters, bind and unbind, disable the animator, deactivate or Destroy
// its object, or give it another controller: the rest of the frame's play of a disabled or
// rebuilt animator is dropped. Like any code running inside a component, they must not
// DestroyNow it.
//
// Disabling the animator (or deactivating its object) holds everything where it is. Enabling
// it again starts every layer afresh from its default state with the parameters at their
// defaults, unless keepStateOnDisable is set, in which case it carries on where it stopped.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatedComponent.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/animation/AnimatorIK.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/AnimatorPose.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/core/Event.h"

namespace Engine {

class Animator : public AnimatedComponent {
  public:
    // What a layer is playing. The names view the controller: read them before the controller
    // changes.
    struct StateInfo {
        std::string_view name;  // empty when the layer has no states
        std::string_view clip;  // empty without a clip
        float length = 0;       // seconds of the clip
        double normalizedTime = 0;
    };

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // Clones copy the controller, settings, parameter values and playing states, not the
    // event and inverse-kinematics bindings, which the clone's own components make again.
    Animator(const Animator& other);

    bool keepStateOnDisable = false;

    // Takes a controller and starts it from its default states and parameter values. Null
    // leaves the animator idle.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // ---- parameters (unknown names and wrong types are logged once and ignored) ----
    void SetTrigger(std::string_view name) { parameters_.SetTrigger(name); }
    void ResetTrigger(std::string_view name) { parameters_.ResetTrigger(name); }
    bool GetTrigger(std::string_view name) const { return parameters_.GetTrigger(name); }
    void SetBool(std::string_view name, bool value) { parameters_.SetBool(name, value); }
    bool GetBool(std::string_view name) const { return parameters_.GetBool(name); }
    void SetInteger(std::string_view name, int value) { parameters_.SetInteger(name, value); }
    int GetInteger(std::string_view name) const { return parameters_.GetInteger(name); }
    void SetFloat(std::string_view name, float value) { parameters_.SetFloat(name, value); }
    // Drives the float towards `target`, reaching it in about `dampTime` seconds; call it
    // every frame with that frame's time.
    void SetFloat(std::string_view name, float target, float dampTime, float deltaTime) {
        parameters_.SetFloat(name, target, dampTime, deltaTime);
    }
    float GetFloat(std::string_view name) const { return parameters_.GetFloat(name); }
    bool HasParameter(std::string_view name) const { return parameters_.IndexOf(name) >= 0; }

    // ---- layers (a bad index is logged and ignored) ----
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    // -1 when there is no layer of that name.
    int GetLayerIndex(std::string_view name) const;
    // Clamped to 0..1.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    StateInfo GetCurrentStateInfo(int layer) const;
    bool IsInState(int layer, std::string_view state) const;

    // ---- clip events ----
    // Binds a handler to the clip events of that name on every layer. The binding dies with
    // `owner` (the component whose code the handler runs; null for none).
    CallbackId BindEvent(std::string_view name, Component* owner, std::function<void()> handler) {
        return events_.Bind(name, owner, std::move(handler));
    }
    bool UnbindEvent(std::string_view name, CallbackId id) { return events_.Unbind(name, id); }
    // Raised with the clip's name each time a state's clip ends (every cycle of a loop).
    Event<std::string_view> ClipEnded;

    // ---- bone poses ----
    // Whether the animator writes its clips' poses to the bones (true by default). A ragdoll
    // simulating the bones turns it off; states and events run on regardless.
    bool DrivesBones() const { return drivesBones_; }
    void SetDrivesBones(bool drives) { drivesBones_ = drives; }
    // Writes the pose of what the layers play now, without advancing them (a ragdoll handing
    // its bones back takes the animator's pose at once).
    void ApplyPose();

    // ---- inverse kinematics ----
    // Runs `handler` in every pass, after the states have played; it sets the values below.
    // The binding dies with `owner`.
    CallbackId AddIKHandler(Component* owner, std::function<void(Animator&)> handler);
    bool RemoveIKHandler(CallbackId id) { return ikHandlers_.Remove(id); }
    // Only inside a pass; elsewhere they are logged and ignored. The look-at weight starts
    // every pass at 0.
    void SetLookAtWeight(float weight);
    void SetLookAtPosition(const Vector3& position);
    void SetBoneLocalRotation(std::string_view bone, const Quaternion& rotation);
    // What the last pass set.
    float LookAtWeight() const { return ik_.LookAtWeight(); }
    const Vector3& LookAtPosition() const { return ik_.LookAtPosition(); }

    void Wake() override;
    void OnEnable() override;

  protected:
    void Animate(float deltaTime) override;

  private:
    // The state a cross-fade leaves, playing on without events until the fade ends.
    struct Fade {
        int state = -1;  // -1: no fade
        ClipPlayback playback;
        float elapsed = 0;
        float duration = 0;
    };
    struct LayerRun {
        int state = -1;
        ClipPlayback playback;
        float weight = 1;
        Fade fade;
    };

    void StartFromDefaults();
    void Enter(LayerRun& run, const AnimatorGraph::Layer& layer, int state);
    void TakeTransition(size_t layer);
    // False when a call it made destroyed, disabled or rebuilt the animator.
    bool PlayLayer(size_t layer, float deltaTime);
    void AdvanceFade(LayerRun& run, const AnimatorGraph::Layer& layer, float deltaTime);
    void WritePose();
    bool StillPlaying(const Ref<Animator>& self, uint64_t generation) const;
    void RunIKPass();
    bool CheckLayer(int layer) const;
    bool CheckInPass(const char* what);
    std::string Label() const;

    // What every frame reads comes first, so that a crowd of animators each fetch few cache
    // lines of their own; what is read by name, on events or on changes follows.
    std::shared_ptr<const AnimatorGraph> graph_ = AnimatorGraph::Empty();
    std::vector<LayerRun> layers_;
    // Bumped whenever the layers are rebuilt or restarted, so that a handler that does so
    // ends the frame's play of the old ones.
    uint64_t generation_ = 0;
    bool drivesBones_ = true;
    bool awake_ = false;
    bool wasEnabled_ = false;
    bool reportedOutsidePass_ = false;
    AnimatorPose pose_;
    AnimatorIK ik_;
    Event<Animator&> ikHandlers_;
    AnimatorParameters parameters_;
    std::shared_ptr<const AnimatorController> controller_;
    AnimationEvents events_;
};

}  // namespace Engine
