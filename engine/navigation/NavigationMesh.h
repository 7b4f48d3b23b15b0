#pragma once
// The navigation subsystem: a navigation mesh baked with Recast from the walkable static
// colliders of the scene (every collider that no body or mover carries, on the bake layers),
// and the Detour crowd that moves the navigation agents on it.
//
// The mesh is baked when a scene loads and whenever Bake is called; agents are placed on the
// new mesh where they stand. Agents move once per frame, after the components' updates.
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
    explicit NavigationMesh(Runtime& runtime);
    ~NavigationMesh() override;

    // Read at every bake.
    NavigationBakeSettings settings;

    // Builds the mesh afresh from the static colliders now in the world. False when nothing
    // walkable was found (or the settings are unusable); there is no mesh then.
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

}  // namespace Engine
