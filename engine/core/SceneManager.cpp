/*
 * Keeps scene builders by name and swaps the active scene for another. Load and LoadAsync only
 * record a request; EndOfFrame carries out at most one per frame through Switch, while LoadNow
 * calls Switch directly. names_ and builders_ run in parallel, so an index in one must fit the
 * other.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace Engine {

void SceneManager::Register(std::string name, Builder builder) {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) {
        // Replacing in place keeps the scene's build index.
        builders_[it - names_.begin()] = std::move(builder);
        return;
    }
    names_.push_back(std::move(name));
    builders_.push_back(std::move(builder));
}

bool SceneManager::Unregister(std::string_view name) {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) return false;
    // Goes first, because erasing from names_ invalidates `it`.
    builders_.erase(builders_.begin() + (it - names_.begin()));
    names_.erase(it);
    return true;
}

bool SceneManager::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

const SceneManager::Builder* SceneManager::Find(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? nullptr : &builders_[it - names_.begin()];
}

bool SceneManager::Load(std::string_view name) {
    if (!Find(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered; nothing was loaded");
        return false;
    }
    pending_ = std::string(name);
    return true;
}

bool SceneManager::LoadNow(std::string_view name) {
    if (!Load(name)) return false;
    // Cleared so that EndOfFrame does not build the scene again; an earlier Load request is
    // dropped with it.
    pending_.reset();
    Switch(std::string(name));
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(std::string_view name) {
    if (!Find(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered; nothing was loaded");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(std::string(name));
    loads_.push_back(operation);
    return operation;
}

void SceneManager::EndOfFrame(float realDeltaTime) {
    if (pending_) {
        std::string name = std::move(*pending_);
        // Cleared before the switch, so a Load made by the builder survives until the next frame's
        // end.
        pending_.reset();
        Switch(name);
        return;  // at most one switch per frame
    }
    for (auto& load : loads_) {
        // With 0.25 s to fill, a 0.05 s frame adds 0.18.
        float step =
            backgroundLoadSeconds > 0 ? realDeltaTime / backgroundLoadSeconds * 0.9f : 0.9f;
        load->progress_ = std::min(0.9f, load->progress_ + step);
    }
    for (auto it = loads_.begin(); it != loads_.end(); ++it) {
        std::shared_ptr<SceneLoadOperation> load = *it;
        if (load->progress_ < 0.9f || !load->allowActivation) continue;
        // Removed before the switch, since a builder that calls LoadAsync changes loads_; the
        // local pointer keeps the operation alive.
        loads_.erase(it);
        Switch(load->scene_);
        load->progress_ = 1.0f;
        load->done_ = true;
        return;
    }
}

void SceneManager::Switch(const std::string& name) {
    const Builder* builder = Find(name);
    // The scene may have been unregistered since the request; the current one then stays.
    if (!builder) return;
    Builder build = *builder;  // the builder may register scenes
    std::string previous = active_;
    runtime_.DestroyAllExceptPersistent();
    // Set between the two steps: teardown handlers still read the old name, the builder the new
    // one.
    active_ = name;
    runtime_.Construct([&] { build(runtime_); });
    onActiveSceneChanged.Invoke(previous, active_);
}

}  // namespace Engine
