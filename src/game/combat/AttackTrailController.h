#pragma once
// Marks the hero whose attacks leave a trail; the hero's main melee controller looks it up.
#include "engine/core/Component.h"

class AttackTrailController : public Engine::Component {};
