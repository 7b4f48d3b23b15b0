/*
 * Reads DestoryTime once, at start, and schedules its object's removal.
 */
#include "src/game/enemies/DestoryHimself.h"

#include "engine/core/Runtime.h"

void DestoryHimself::Start() {
    GetRuntime().Destroy(&GetSceneObject(), DestoryTime);
}
