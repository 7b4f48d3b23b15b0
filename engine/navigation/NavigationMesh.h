#pragma once
// The navigation subsystem: a navigation mesh baked with Recast from the walkable static
// colliders of the scene (every collider that no body or mover carries, on the bake layers),
// and the Detour crowd that moves the navigation agents on it.
//
// The mesh is baked when a scene loads and whenever Bake is called; agents are placed on the
// new mesh where they stand. Agents move once per frame, after the components' updates.
//
// A bake is done once per content: the mesh is kept under a hash of its input geometry and
// settings, in memory and (when cacheFolder is set) as a file, so baking the same scene again
// loads it instead; a change to any walkable collider or setting makes a new hash.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavigationBakeSettings.h"

namespace Engine {

class NavigationAgent;
namespace NavigationInternal {
class NavigationCrowd;
}

class NavigationMesh : public RuntimeService {
  public:
    static constexpr EngineService kEngineService = EngineService::Navigation;

    explicit NavigationMesh(Runtime& runtime);
    ~NavigationMesh() override;

    // Read at every bake.
    NavigationBakeSettings settings;
    // Where baked meshes are kept for later runs; empty keeps them in memory only. The game
    // points it into the cache directory.
    std::filesystem::path cacheFolder;

    // Makes the mesh of the static colliders now in the world (from the cache when they and the
    // settings are as they were at an earlier bake). False when nothing walkable was found (or
    // the settings are unusable); there is no mesh then.
    bool Bake();
    bool IsBaked() const;

    // The nearest point of the walkable surface within `radius` of `point`; absent when none.
    std::optional<Vector3> FindNearestPoint(const Vector3& point, float radius) const;

  private:
    friend class NavigationAgent;
    struct State;

    bool SettingsUsable() const;
    void Tick();

    Runtime& runtime_;
    std::unique_ptr<State> state_;
    CallbackId sceneLoaded_ = 0;
};

// Every runtime of a program that can name it makes it when it starts.
inline const bool kNavigationMeshRegistered = RegisterEngineService<NavigationMesh>();

}  // namespace Engine
