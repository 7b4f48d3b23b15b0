#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

// Clips play forwards only: a negative or non-finite speed holds the state still.
double StateSpeed(const AnimatorGraph::State& state, const AnimatorParameters& parameters) {
    double speed = state.speed;
    if (state.speedParameter >= 0) speed *= parameters.FloatAt(state.speedParameter);
    return std::isfinite(speed) ? std::max(0.0, speed) : 0.0;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

Animator::Animator(const Animator& other)
    : AnimatedComponent(other),
      keepStateOnDisable(other.keepStateOnDisable),
      graph_(other.graph_),
      layers_(other.layers_),
      drivesBones_(other.drivesBones_),
      parameters_(other.parameters_),
      controller_(other.controller_) {
    // The clone's bones are its own: found again by name at its first pose.
    pose_.Build(*graph_);
}

void Animator::Wake() {
    AnimatedComponent::Wake();
    awake_ = true;
    parameters_.SetOwner(Name());
}

std::string Animator::Label() const {
    // Before it wakes an animator may not be on an object yet; its controller names it.
    if (awake_) return Name();
    return "an object with controller \"" + (controller_ ? controller_->name : std::string()) +
           "\"";
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    parameters_.Reset(controller_.get());
    parameters_.SetOwner(Label());
    graph_ =
        controller_ ? AnimatorGraph::Shared(*controller_, parameters_) : AnimatorGraph::Empty();
    pose_.Build(*graph_);
    StartFromDefaults();
}

void Animator::StartFromDefaults() {
    ++generation_;
    parameters_.RestoreDefaults();
    layers_.assign(graph_->layers.size(), LayerRun{});
    for (size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].weight = graph_->layers[i].defaultWeight;
        Enter(layers_[i], graph_->layers[i], graph_->layers[i].defaultState);
    }
}

void Animator::Enter(LayerRun& run, const AnimatorGraph::Layer& layer, int state) {
    run.state = state;
    run.playback = state >= 0 ? ClipPlayback(layer.states[state].clip) : ClipPlayback();
}

void Animator::OnEnable() {
    // The first enable starts from the defaults already; later ones restart unless asked not to.
    if (wasEnabled_ && !keepStateOnDisable) StartFromDefaults();
    wasEnabled_ = true;
}

void Animator::Animate(float deltaTime) {
    // Only the calls a layer's play makes can destroy, disable or rebuild this animator, and
    // each of them checks on return (PlayLayer): a layer played through leaves it as it was.
    for (size_t i = 0; i < layers_.size(); ++i) {
        TakeTransition(i);
        if (!PlayLayer(i, deltaTime)) return;
    }
    RunIKPass();
}

void Animator::TakeTransition(size_t index) {
    LayerRun& run = layers_[index];
    const AnimatorGraph::Layer& layer = graph_->layers[index];
    const AnimatorGraph::Transition* transition =
        AnimatorGraph::Choose(layer, run.state, run.playback, parameters_);
    if (!transition) return;
    for (const AnimatorGraph::Condition& condition : transition->conditions) {
        if (condition.type == AnimatorParameterType::Trigger)
            parameters_.ClearTriggerAt(condition.parameter);
    }
    if (transition->duration > 0 && run.state >= 0)
        run.fade = Fade{run.state, run.playback, 0, transition->duration};
    else
        run.fade = Fade{};
    Enter(run, layer, transition->to);
}

void Animator::AdvanceFade(LayerRun& run, const AnimatorGraph::Layer& layer, float deltaTime) {
    Fade& fade = run.fade;
    if (fade.state < 0) return;
    fade.elapsed += deltaTime;
    if (fade.elapsed >= fade.duration) {
        fade = Fade{};
        return;
    }
    // The state left plays on for its pose only: its events and end belong to the past.
    auto silent = [](const AnimationEvent&) { return true; };
    auto unheard = [] { return true; };
    fade.playback.Advance(deltaTime * StateSpeed(layer.states[fade.state], parameters_), silent,
                          unheard);
}

bool Animator::PlayLayer(size_t index, float deltaTime) {
    LayerRun& run = layers_[index];
    if (run.state < 0) return true;
    AdvanceFade(run, graph_->layers[index], deltaTime);
    const AnimatorGraph::State& state = graph_->layers[index].states[run.state];
    // What the calls below need, behind one reference. The clip is kept alive by the play
    // head for the whole step; a handle to the animator is taken only by a call, which is
    // rare (holding one costs two atomic counts).
    struct Step {
        Animator& animator;
        uint64_t generation;
        const AnimationClip* clip;
        bool deliver;
    } step{*this, generation_, run.playback.Clip(), run.weight > 0};
    auto onEvent = [&step](const AnimationEvent& event) {
        const Ref<Animator> self(&step.animator);
        if (step.deliver)
            step.animator.events_.Dispatch(event, step.clip->Name(), step.animator.Label());
        return step.animator.StillPlaying(self, step.generation);
    };
    auto onEnd = [&step] {
        const Ref<Animator> self(&step.animator);
        if (step.deliver) step.animator.ClipEnded.Invoke(step.clip->Name());
        return step.animator.StillPlaying(self, step.generation);
    };
    return run.playback.Advance(deltaTime * StateSpeed(state, parameters_), onEvent, onEnd);
}

bool Animator::StillPlaying(const Ref<Animator>& self, uint64_t generation) const {
    // A handler may have disabled this animator, deactivated its object or replaced its
    // layers; the rest of the frame's play then belongs to nobody.
    return self && generation == generation_ && IsActiveAndEnabled();
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < graph_->layers.size(); ++i) {
        if (graph_->layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool Animator::CheckLayer(int layer) const {
    if (layer >= 0 && layer < LayerCount()) return true;
    Log::Warning("Animator on \"" + Label() + "\" has no layer " + std::to_string(layer));
    return false;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!CheckLayer(layer)) return;
    layers_[layer].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

float Animator::GetLayerWeight(int layer) const {
    return CheckLayer(layer) ? layers_[layer].weight : 0.0f;
}

Animator::StateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!CheckLayer(layer) || layers_[layer].state < 0) return {};
    const LayerRun& run = layers_[layer];
    const AnimatorGraph::State& state = graph_->layers[layer].states[run.state];
    StateInfo info{state.name, {}, 0, run.playback.NormalizedTime()};
    if (state.clip) {
        info.clip = state.clip->Name();
        info.length = state.clip->Length();
    }
    return info;
}

bool Animator::IsInState(int layer, std::string_view state) const {
    return GetCurrentStateInfo(layer).name == state && !state.empty();
}

CallbackId Animator::AddIKHandler(Component* owner, std::function<void(Animator&)> handler) {
    if (!handler) return 0;
    if (!owner) return ikHandlers_.Add(std::move(handler));
    return ikHandlers_.Add(*owner, std::move(handler));
}

void Animator::WritePose() {
    if (pose_.Empty()) return;
    pose_.Begin(GetSceneObject());
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerRun& run = layers_[i];
        if (run.state < 0) continue;
        AnimatorPose::Source sources[2];
        size_t count = 0;
        float arriving = 1;
        if (run.fade.state >= 0) {
            arriving = run.fade.elapsed / run.fade.duration;
            sources[count++] = {run.fade.state, run.fade.playback.Time(), 1 - arriving};
        }
        sources[count++] = {run.state, run.playback.Time(), arriving};
        pose_.AddLayer(i, run.weight, {sources, count});
    }
    pose_.Write();
}

void Animator::ApplyPose() {
    if (awake_ && drivesBones_) WritePose();
}

void Animator::RunIKPass() {
    // The bones the last pass turned go back first, so that the clips' pose lands on their own
    // pose; the handlers then turn bones of the new pose.
    ik_.BeginPass();
    if (drivesBones_) WritePose();
    if (!ikHandlers_.Empty()) ikHandlers_.Invoke(*this);
    ik_.EndPass(GetSceneObject());
}

bool Animator::CheckInPass(const char* what) {
    if (ik_.InPass()) return true;
    if (!reportedOutsidePass_) {
        reportedOutsidePass_ = true;
        Log::Warning(std::string(what) + " on \"" + Label() +
                     "\" is only taken inside an inverse-kinematics handler");
    }
    return false;
}

void Animator::SetLookAtWeight(float weight) {
    if (CheckInPass("SetLookAtWeight")) ik_.SetLookAtWeight(weight);
}

void Animator::SetLookAtPosition(const Vector3& position) {
    if (CheckInPass("SetLookAtPosition")) ik_.SetLookAtPosition(position);
}

void Animator::SetBoneLocalRotation(std::string_view bone, const Quaternion& rotation) {
    if (CheckInPass("SetBoneLocalRotation"))
        ik_.SetBoneLocalRotation(GetSceneObject(), bone, rotation);
}

}  // namespace Engine
