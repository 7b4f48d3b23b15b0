#pragma once
// The runtime: scene objects, the frame loop, time, routines, delayed calls, scenes,
// resources and the subsystems (services) that hook into the frame.
//
// A runtime is stepped by whoever owns the main loop: the game executable with the real
// frame time, tests with a fixed one ("step 1.3 s, then expect"). Everything runs on the
// thread that steps it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/RuntimeService.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/internal/CloneContext.h"
#include "engine/core/internal/ComponentLifecycle.h"
#include "engine/core/internal/ComponentTypes.h"
#include "engine/core/internal/DelayedCalls.h"
#include "engine/core/internal/PhaseHooks.h"
#include "engine/core/internal/RoutineScheduler.h"
#include "engine/core/internal/ServiceTable.h"

namespace Engine {

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime most recently created on this thread and still alive; content code that
    // needs "the engine" without a component at hand (shared instances) asks here.
    static Runtime* Current();

    // ---- frame loop ----
    // Runs one frame that took `realDeltaTime` seconds of real time.
    void Step(float realDeltaTime);
    // Steps frames of `frameTime` until `seconds` of real time have passed.
    void Advance(float seconds, float frameTime = 1.0f / 60.0f);
    // Hooks of a phase run in the order they were added, after the engine's services; one
    // added while its phase runs first runs in the next frame.
    void AddPhaseHook(FramePhase phase, std::function<void()> hook);
    // An engine service's hook, which runs in the service's place of the written order.
    void AddPhaseHook(FramePhase phase, EngineService service, std::function<void()> hook);

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }

    // ---- objects ----
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Destroys at the end of this frame, or after `delay` seconds of game time.
    void Destroy(SceneObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    // Destroys at once. Never from inside a lifecycle call (wake, enable, start, the per-frame
    // calls, disable, destroy) of a component it would destroy: that is a programmer error (see
    // Contract.h), and the release build destroys at the end of the frame instead. Destroy is
    // the safe default.
    void DestroyNow(SceneObject* object);
    void DestroyNow(Component* component);
    // A copy of the object with its children and components; Refs inside the copy that
    // pointed inside the original point at the copy. Without a parent the copy is a root at
    // the original's world pose; with one, it keeps the original's local pose.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, const Vector3& position,
                             const Quaternion& rotation, SceneObject* parent = nullptr);
    // Builds a template; its components wake once the whole build is done.
    SceneObject* Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);
    // Keeps a root object (and its children) through scene loads; a child is moved to the
    // roots first.
    void MarkPersistent(SceneObject* object);
    // The root objects in creation order; iterating yields SceneObject*.
    const ChildList& Roots() const { return roots_; }

    // Runs `build` with wakes held back until it returns, so components see the fields the
    // builder sets. Scene builders and templates run inside one already.
    void Construct(const std::function<void()>& build);

    // ---- look-ups (depth first over the roots, in creation order) ----
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // ---- routines and delayed calls owned by the runtime itself ----
    RoutineScheduler& Routines() { return routines_; }
    DelayedCalls& Calls() { return calls_; }

    // ---- scenes, resources, services ----
    SceneManager& Scenes() { return scenes_; }
    ResourceRegistry& Resources() { return resources_; }
    // The runtime's service of type T, made on first use (the engine's own ones exist from the
    // start); see RuntimeService.h.
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

    // ---- application ----
    // Tells every active component the app was paused or resumed.
    void SetAppPaused(bool paused);
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

  private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;

    ComponentLifecycle& Lifecycle() { return lifecycle_; }
    void RunFixedSteps();
    void EndOfFrame();
    void FlushDestroyed();
    void CompactChildLists();

    // Object plumbing used by SceneObject and SceneManager.
    void DestroyComponentNow(Component& component, bool detach);
    void TearDownTree(SceneObject& object);
    std::unique_ptr<SceneObject> DetachFromParent(SceneObject& object);
    void DestroyAllExceptPersistent();
    SceneObject* CloneTree(const SceneObject& original, SceneObject* parent);

    Time time_;
    RoutineScheduler routines_{time_};
    DelayedCalls calls_{time_};
    SceneManager scenes_{*this};
    ResourceRegistry resources_;
    ComponentLifecycle lifecycle_;
    // Before the roots: the components' records outlive every component.
    ComponentTypes componentTypes_;
    ChildList roots_;
    // Child lists with holes, compacted at the end of the frame.
    std::vector<Ref<SceneObject>> parentsWithHoles_;
    std::vector<std::shared_ptr<Anchor>> destroyQueue_;
    PhaseHooks hooks_;
    ServiceTable services_;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
    for (SceneObject* root : roots_) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& root : roots_) {
        for (T* item : root->GetComponentsInChildren<T>(includeInactive))
            found.push_back(item);
    }
    return found;
}

template <class T>
T& Runtime::Service() {
    static_assert(std::is_base_of_v<RuntimeService, T>);
    const int index = ServiceIndex::Of<T>();
    if (RuntimeService* found = services_.Find(index)) return static_cast<T&>(*found);
    return static_cast<T&>(services_.Add(index, std::make_unique<T>(*this)));
}

template <class T>
T* Runtime::FindService() const {
    return static_cast<T*>(services_.Find(ServiceIndex::Of<T>()));
}

}  // namespace Engine
