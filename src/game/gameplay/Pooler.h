#pragma once
// A pool of pre-made, inactive copies of templates, handed out by name and put back by
// deactivation. Copies are made when the pool is set up; an entry that allows it grows when
// every copy is in use. Each copy carries a RemoveFromScene that deactivates it after the
// entry's lifetime, which is what returns it to the pool.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "src/game/gameplay/PoolerObject.h"

class Pooler : public Engine::Component {
  public:
    // The shared pool: published when a pool is set up, else looked up in the scene on first
    // use. Reads as absent once that pool is destroyed.
    static Engine::Ref<Pooler> instance;
    static Pooler* Instance();

    // The pool's own object; copies live under it.
    Engine::Ref<Engine::SceneObject> parentContainer;
    // The scene object named "Dialogs", if any; entries whose name holds "notification" are
    // made under it.
    Engine::Ref<Engine::SceneObject> dialogContainer;
    // Authored.
    std::vector<PoolerObject> spawnedObjects;

    void Wake() override;

    // Hands out an idle copy of the template named lType (exact name) at spawnPos, or null when
    // there is no such entry or every copy is in use and the entry may not grow. The rotation
    // is the template's when the entry says so, else spawnRot: in world space when
    // localRotation is true, relative to the copy's parent when it is false.
    Engine::SceneObject* ReturnObject(std::string_view lType, const Engine::Vector3& spawnPos,
                                      Engine::SceneObject* parent,
                                      const Engine::Quaternion& spawnRot, bool localRotation);
    // Puts a copy back under the pool and deactivates it.
    void ReturnToParent(Engine::SceneObject* child);
    // Deactivates every copy of the template named obj.
    void DisableAllInstanceOfObject(std::string_view obj);

  private:
    PoolerObject* FindEntry(std::string_view name);
    void FillEntry(size_t entryIndex);
    bool Grow(size_t entryIndex);
    Engine::SceneObject* MakeCopy(size_t entryIndex, Engine::SceneObject& container,
                                  std::string name);
    int TakeIdleCopy(PoolerObject& entry);
    int FirstIdleCopy(const PoolerObject& entry) const;
    void NoteIdle(size_t entryIndex, int copyIndex);
    void RecheckParked(PoolerObject& entry);
    void Park(PoolerObject& entry, int copyIndex);
    void Place(const PoolerObject& entry, Engine::SceneObject& copy,
               const Engine::Vector3& spawnPos, Engine::SceneObject* parent,
               const Engine::Quaternion& spawnRot, bool localRotation) const;
};
