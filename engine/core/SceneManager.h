#pragma once
// Scenes registered by name and built by C++ builder functions; one scene is active at a time.
//
// Loading replaces every object but the persistent ones, at the end of the frame it was asked
// in. A background load reports progress up to 0.9 while it "loads" and holds there until its
// activation is allowed; the switch then happens at the end of that frame and the operation
// is done.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace Engine {

class Runtime;

class SceneLoadOperation : public AsyncOperation {
  public:
    explicit SceneLoadOperation(std::string scene) : scene_(std::move(scene)) {}
    bool IsDone() const override { return done_; }
    float Progress() const override { return progress_; }
    const std::string& SceneName() const { return scene_; }
    // While false, the load stops at 0.9 and the scene is not activated.
    bool allowActivation = true;

  private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
  public:
    using Builder = std::function<void(Runtime&)>;

    explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}

    // Registration order gives each scene its build index.
    void Register(std::string name, Builder builder);
    // Takes a scene out, as from a build made without it: later loads of the name fail as for
    // any unknown name, and the scenes after it move up one build index. A loaded scene of that
    // name stays until it is replaced. False when no scene had the name.
    bool Unregister(std::string_view name);
    bool Has(std::string_view name) const;
    const std::vector<std::string>& Names() const { return names_; }

    // Asks for the scene to replace the current one at the end of this frame. False (with an
    // error) for an unknown name, which changes nothing.
    bool Load(std::string_view name);
    // Builds the scene at once, replacing the current one. For the first scene of a program,
    // before its first frame, so that the scene is active before anything else runs; inside a
    // frame, use Load. False (with an error) for an unknown name.
    bool LoadNow(std::string_view name);
    // Null (with an error) for an unknown name.
    std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name);

    // Empty before the first scene is loaded.
    const std::string& ActiveSceneName() const { return active_; }
    // (previous scene, new scene), after the new scene is built.
    Event<const std::string&, const std::string&> onActiveSceneChanged;

    // Real seconds a background load takes to reach 0.9, so loading screens have progress to
    // show; the scenes themselves build in one go.
    float backgroundLoadSeconds = 0.25f;

    // The end-of-frame phase: advances background loads and performs the switch.
    void EndOfFrame(float realDeltaTime);

  private:
    const Builder* Find(std::string_view name) const;
    void Switch(const std::string& name);

    Runtime& runtime_;
    std::vector<std::string> names_;
    std::vector<Builder> builders_;
    std::string active_;
    std::optional<std::string> pending_;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
};

}  // namespace Engine
