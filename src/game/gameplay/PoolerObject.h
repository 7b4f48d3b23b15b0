#pragma once
// One pooled template of the pool: what is copied, how many copies there are, how long a
// handed-out copy lives, and whether the pool may grow. Authored in the pool's list.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/game/gameplay/IdleCopySet.h"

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

    // The pool's own bookkeeping, not authored. Indices of copies that have gone idle since
    // they were last looked at, so that a hand-out finds the first idle copy without scanning
    // past every copy in use. An index may be stale (the copy switched on by other code since);
    // the pool checks each.
    IdleCopySet idleHints;
    // Copies in use under a parent that is switched off: they can be switched off themselves
    // without their RemoveFromScene hearing of it, so the pool looks at them at each hand-out.
    std::vector<int> parked;
};
