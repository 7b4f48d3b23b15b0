/*
 * Steps the engine through its frames and owns the scene objects in them. Step sets the clock
 * first, since later phases read time_, then runs the phases in a fixed order and closes with
 * EndOfFrame. Destroy only puts an anchor on destroyQueue_; FlushDestroyed later hands its target
 * to DestroyNow, which tears the object down, detaches and frees it. Instantiate makes new anchors
 * first and the copied tree second, inside Construct so that wakes wait for both.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Contract.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {
// The live runtimes of this thread, oldest first. A list rather than a link to the previous
// one, so that runtimes may end in any order without leaving a freed one current.
thread_local std::vector<Runtime*> live;
}  // namespace

Runtime::Runtime() {
    // On the list before the services are made, so a service that asks for Current while being
    // built gets this runtime.
    live.push_back(this);
    services_.MakeStartServices(*this);
}

// Objects go before the services, newest root first, so component teardown can still reach the
// services. The runtime stays on the live list until the end, for teardown code that calls
// Current.
Runtime::~Runtime() {
    tearingDown_ = true;
    while (SceneObject* last = roots_.Back()) {
        if (!last->destroyed_) TearDownTree(*last);
        DetachFromParent(*last);  // by identity: teardown handlers may have added roots
    }
    services_.DestroyAll();
    std::erase(live, this);
}

Runtime* Runtime::Current() {
    return live.empty() ? nullptr : live.back();
}

// ---- the frame ----------------------------------------------------------------------------

void Runtime::Step(float realDeltaTime) {
    realDeltaTime = std::max(0.0f, realDeltaTime);
    ++time_.frameCount;
    routines_.BeginFrame();
    time_.realDeltaTime = realDeltaTime;
    time_.realTime += realDeltaTime;
    // The cap comes before the scale: a 0.5 s hitch with a maximum of 0.1 and a time scale of 2
    // gives 0.2 s of game time, while realTime takes the full 0.5.
    time_.deltaTime = std::min(realDeltaTime, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    hooks_.Run(FramePhase::Input);           // key, pointer and touch state for this frame
    RunFixedSteps();                         // physics-step calls, simulation, contacts
    lifecycle_.StartPending();               // Start of components enabled since last frame
    lifecycle_.Run(ComponentLists::Update);  // per-frame updates
    hooks_.Run(FramePhase::Update);
    routines_.ResumeFrame();                     // routines whose waits ended
    calls_.RunDue();                             // delayed calls and repeating schedules
    hooks_.Run(FramePhase::Animation);           // animators, clip events, inverse kinematics
    lifecycle_.Run(ComponentLists::LateUpdate);  // late updates (cameras follow here)
    hooks_.Run(FramePhase::Tweens);
    hooks_.Run(FramePhase::Interface);
    hooks_.Run(FramePhase::Render);
    EndOfFrame();  // end-of-frame waits, destruction, scene change
}

// Rounds to the nearest whole frame count: 0.1 s in frames of 0.03 runs 3 frames, or 0.09 s. A
// quit request stops the loop before the next frame; the frame that made it still runs to its end.
void Runtime::Advance(float seconds, float frameTime) {
    if (frameTime <= 0) return;
    // Count frames up front so float drift never adds or drops one.
    long long frames = static_cast<long long>(seconds / frameTime + 0.5f);
    for (long long i = 0; i < frames && !quitRequested_; ++i)
        Step(frameTime);
}

void Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    hooks_.Add(phase, std::move(hook));
}

void Runtime::AddPhaseHook(FramePhase phase, EngineService service, std::function<void()> hook) {
    hooks_.Add(phase, service, std::move(hook));
}

// Catches fixedTime up with game time in whole steps. With a step of 0.02, fixedTime at 0 and time
// at 0.05, two steps run and the remaining 0.01 carries over to later frames.
void Runtime::RunFixedSteps() {
    const float step = time_.fixedDeltaTime;
    // A step of zero would never move fixedTime, and the loop below would not end.
    if (step <= 0) return;
    const float frameDelta = time_.deltaTime;
    // Inside a physics step, the frame time reads as the step.
    time_.deltaTime = step;
    // The small slack keeps a rounding error from putting off a step that ends right at the
    // frame's time.
    while (time_.fixedTime + step <= time_.time + 1e-9) {
        time_.fixedTime += step;
        lifecycle_.Run(ComponentLists::PhysicsStep);
        hooks_.Run(FramePhase::FixedStep);
    }
    time_.deltaTime = frameDelta;
}

// Waits resume first, so what their routines destroy goes in this frame's flush. What a scene
// switch queues with Destroy waits for the next frame's. Compaction is last because the steps
// before it can leave holes.
void Runtime::EndOfFrame() {
    routines_.ResumeEndOfFrame();
    FlushDestroyed();
    scenes_.EndOfFrame(time_.realDeltaTime);
    CompactChildLists();
}

// ---- lifecycle ----------------------------------------------------------------------------

void Runtime::Construct(const std::function<void()>& build) {
    lifecycle_.Construct(build);
}

// ---- objects ------------------------------------------------------------------------------

SceneObject* Runtime::CreateObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    SceneObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.Append(std::move(object));
    } else {
        roots_.Append(std::move(object));
    }
    return raw;
}

// Until the flush the object stays in the scene and look-ups can still find it, because destroyed_
// is set only in TearDownTree. With a delay, the call holds the anchor instead of the pointer, as
// the object may be gone when the time is up; otherwise it is queued then and goes at the end of
// that frame.
void Runtime::Destroy(SceneObject* object, float delay) {
    if (!object || object->destroyed_) return;
    if (delay > 0) {
        calls_.Add(nullptr, delay, 0, [this, anchor = object->GetAnchor()] {
            if (anchor->target) destroyQueue_.push_back(anchor);
        });
        return;
    }
    destroyQueue_.push_back(object->GetAnchor());
}

void Runtime::Destroy(Component* component, float delay) {
    if (!component || component->IsDestroyed()) return;
    if (delay > 0) {
        calls_.Add(nullptr, delay, 0, [this, anchor = component->GetAnchor()] {
            if (anchor->target) destroyQueue_.push_back(anchor);
        });
        return;
    }
    destroyQueue_.push_back(component->GetAnchor());
}

void Runtime::FlushDestroyed() {
    // OnDestroy handlers may destroy more; those go in the same flush.
    while (!destroyQueue_.empty()) {
        // Swapping the queue out lets handlers push to destroyQueue_ while this batch is walked.
        std::vector<std::shared_ptr<Anchor>> queue;
        queue.swap(destroyQueue_);
        for (const auto& anchor : queue) {
            Object* target = anchor->target;
            // An object can be queued twice, or along with its parent, and be gone by its turn.
            if (!target) continue;
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                DestroyNow(object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyNow(component);
            }
        }
    }
}

void Runtime::DestroyNow(SceneObject* object) {
    if (!object || object->destroyed_) return;
    if (!ContractHolds(!ComponentLifecycle::CodeRunning(*object),
                       "DestroyNow on \"" + object->name_ +
                           "\" while code of its components runs; it goes at the end of the "
                           "frame instead")) {
        Destroy(object);
        return;
    }
    // Teardown runs while the object still hangs under its parent, so handlers see it in its
    // place. Resetting `owned` then frees it along with its children, and the pointer passed in is
    // dead.
    TearDownTree(*object);
    std::unique_ptr<SceneObject> owned = DetachFromParent(*object);
    owned.reset();
}

void Runtime::DestroyNow(Component* component) {
    if (!component || component->IsDestroyed()) return;
    if (!ContractHolds(!ComponentLifecycle::CodeRunning(*component),
                       "DestroyNow on a component of \"" + component->Name() +
                           "\" from inside its own call; it goes at the end of the frame "
                           "instead")) {
        Destroy(component);
        return;
    }
    DestroyComponentNow(*component, true);
}

// With `detach` the component also leaves its object's list, which frees it. TearDownTree passes
// false because it is walking that list by index; there the components are freed with the object.
void Runtime::DestroyComponentNow(Component& component, bool detach) {
    if (component.IsDestroyed()) return;
    lifecycle_.Destroy(component);
    if (!detach) return;
    auto& list = component.GetSceneObject().components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Runtime::TearDownTree(SceneObject& object) {
    // Set before the handlers run, so a Destroy or DestroyNow of this object from one of them
    // returns at once.
    object.destroyed_ = true;
    // Indexed, with the size read anew each time, so that components added by handlers during this
    // loop are torn down too.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        DestroyComponentNow(*object.components_[i], false);
    }
    for (size_t i = 0; i < object.children_.SlotCount(); ++i) {
        if (SceneObject* child = object.children_.Slot(i)) TearDownTree(*child);
    }
    object.DetachAnchor();
}

std::unique_ptr<SceneObject> Runtime::DetachFromParent(SceneObject& object) {
    SceneObject* parent = object.parent_;
    ChildList& siblings = parent ? parent->children_ : roots_;
    const bool hadHoles = siblings.HasHoles();
    std::unique_ptr<SceneObject> owned = siblings.Remove(object);
    // Records a parent only when its list goes from no holes to some, so three children removed in
    // one frame enter it once. The roots need no record: CompactChildLists always does them.
    if (parent && !hadHoles && siblings.HasHoles()) parentsWithHoles_.push_back(Ref(parent));
    object.parent_ = nullptr;
    return owned;
}

void Runtime::CompactChildLists() {
    roots_.Compact();
    for (const Ref<SceneObject>& parent : parentsWithHoles_) {
        if (SceneObject* object = parent.Get()) object->children_.Compact();
    }
    parentsWithHoles_.clear();
}

// Destroying changes roots_, so the doomed are gathered first. Only roots are asked for
// persistent_; a child goes or stays with its root, which is why MarkPersistent moves a child to
// the roots.
void Runtime::DestroyAllExceptPersistent() {
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : roots_) {
        if (!root->persistent_) doomed.push_back(root);
    }
    for (SceneObject* object : doomed)
        DestroyNow(object);
}

void Runtime::MarkPersistent(SceneObject* object) {
    if (!object || object->destroyed_) return;
    if (object->parent_) object->SetParent(nullptr, true);
    object->persistent_ = true;
}

// ---- cloning ------------------------------------------------------------------------------

namespace {
// Gives the whole tree its new anchors before anything is copied, so a Ref to an object that is
// copied later can already be pointed at that copy.
void MapAnchors(const SceneObject& original, CloneContext& context) {
    context.Map(original.GetAnchor(), std::make_shared<Anchor>());
    for (const auto& component : original.Components()) {
        context.Map(component->GetAnchor(), std::make_shared<Anchor>());
    }
    for (const auto& child : original.Children())
        MapAnchors(*child, context);
}
}  // namespace

SceneObject* Runtime::Instantiate(const SceneObject& original, SceneObject* parent) {
    if (original.destroyed_) {
        Log::Error("Cannot copy \"" + original.name_ + "\": it was destroyed");
        return nullptr;
    }
    SceneObject* copy = nullptr;
    Construct([&] {
        CloneContext context;
        MapAnchors(original, context);
        copy = CloneTree(original, parent);
        // A root copy has no ancestors to add their share, so the world pose becomes its local
        // one: a scale of 2 under a parent scaled by 3 becomes 6.
        if (!parent) {
            copy->transform.SetPositionAndRotation(original.transform.Position(),
                                                   original.transform.Rotation());
            copy->transform.SetLocalScale(original.transform.LossyScale());
        }
    });
    return copy;
}

SceneObject* Runtime::Instantiate(const SceneObject& original, const Vector3& position,
                                  const Quaternion& rotation, SceneObject* parent) {
    SceneObject* copy = nullptr;
    // Wrapped in a Construct of its own so that wakes wait for the given pose too, and do not see
    // the original's.
    Construct([&] {
        copy = Instantiate(original, parent);
        if (copy) copy->transform.SetPositionAndRotation(position, rotation);
    });
    return copy;
}

SceneObject* Runtime::Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent) {
    SceneObject* built = nullptr;
    Construct(
        [&] { built = objectTemplate.build ? objectTemplate.build(*this, parent) : nullptr; });
    return built;
}

// Copies parents before children, since a child's activeInHierarchy_ is worked out from its
// parent's. Needs a live CloneContext already filled by MapAnchors. The persistent_ flag is not
// copied.
SceneObject* Runtime::CloneTree(const SceneObject& original, SceneObject* parent) {
    std::unique_ptr<SceneObject> owned(new SceneObject(
        *this, original.name_, CloneContext::AnchorForCopyOf(original.GetAnchor())));
    SceneObject* copy = owned.get();
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform.CopyLocalPose(original.transform);
    copy->parent_ = parent;
    // Worked out afresh: an original hidden only by its inactive parent gives an active copy at
    // the roots.
    copy->activeInHierarchy_ = (parent ? parent->activeInHierarchy_ : true) && copy->activeSelf_;
    (parent ? parent->children_ : roots_).Append(std::move(owned));
    for (const auto& component : original.components_) {
        if (component->IsDestroyed()) continue;
        if (!copy->AttachCopyOf(*component)) {
            Log::Error("A component of \"" + original.name_ +
                       "\" cannot be copied; the copy goes without it");
        }
    }
    for (SceneObject* child : original.children_)
        CloneTree(*child, copy);
    return copy;
}

// ---- look-ups -----------------------------------------------------------------------------

namespace {
// Tests an object before its children, so a match higher up wins over one beneath it. Skipping an
// object skips its whole subtree.
template <class Match>
SceneObject* FindFirst(const ChildList& objects, bool includeInactive, const Match& match) {
    for (SceneObject* object : objects) {
        if (object->IsDestroyed() || (!includeInactive && !object->ActiveInHierarchy())) {
            continue;
        }
        if (match(*object)) return object;
        if (SceneObject* found = FindFirst(object->Children(), includeInactive, match)) {
            return found;
        }
    }
    return nullptr;
}

template <class Match>
void FindEvery(const ChildList& objects, const Match& match, std::vector<SceneObject*>& found) {
    for (SceneObject* object : objects) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        if (match(*object)) found.push_back(object);
        FindEvery(object->Children(), match, found);
    }
}
}  // namespace

SceneObject* Runtime::Find(std::string_view name, bool includeInactive) const {
    return FindFirst(roots_, includeInactive,
                     [&](const SceneObject& object) { return object.Name() == name; });
}

SceneObject* Runtime::FindWithTag(std::string_view tag) const {
    return FindFirst(roots_, false,
                     [&](const SceneObject& object) { return object.CompareTag(tag); });
}

std::vector<SceneObject*> Runtime::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    FindEvery(
        roots_, [&](const SceneObject& object) { return object.CompareTag(tag); }, found);
    return found;
}

// ---- application --------------------------------------------------------------------------

void Runtime::SetAppPaused(bool paused) {
    // The list is complete before the first call, but the active check comes right before each
    // one, so a component switched off by an earlier handler is passed over.
    for (Component* component : FindObjectsOfType<Component>()) {
        if (component->IsActiveAndEnabled()) component->OnAppPause(paused);
    }
}

}  // namespace Engine
