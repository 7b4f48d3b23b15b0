#pragma once
// One pooled template of the pool: what is copied, how many copies there are, how long a
// handed-out copy lives, and whether the pool may grow. Authored in the pool's list.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct PoolerObject {
    // The key the template is requested by.
    std::string name;
    // What is copied.
    Engine::Ref<Engine::SceneObject> pObject;
    // Copies made at set-up; grows by addMoreAmount each time the pool is extended.
    int maxToInstantiate = 0;
    // Seconds a handed-out copy stays active.
    float lifetime = 0;
    // Copies are never deactivated by time, only when put back.
    bool removeManual = false;
    // Copies take the template's rotation instead of the requested one.
    bool useOriginalRotation = false;
    // The pool may grow when every copy is in use.
    bool addMore = false;
    int addMoreAmount = 5;
    // The copies, in creation order. A copy destroyed by other code reads as absent here.
    std::vector<Engine::Ref<Engine::SceneObject>> objectsInPool;
    // Index of the copy handed out last.
    int currentIndex = 0;
};
