#pragma once
// A component's registration in the physics world: a slot in the world's table plus the serial
// of its occupant, so that a handle whose slot was reused no longer resolves.
#include <cstdint>

namespace Engine {

struct PhysicsHandle {
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    uint32_t slot = kNone;
    uint32_t serial = 0;

    PhysicsHandle() = default;
    // A copied component (a clone) starts unregistered: it must never share the original's slot.
    PhysicsHandle(const PhysicsHandle&) {}
    PhysicsHandle& operator=(const PhysicsHandle&) {
        Reset();
        return *this;
    }

    bool Valid() const { return slot != kNone; }
    void Set(uint32_t slot_, uint32_t serial_) {
        slot = slot_;
        serial = serial_;
    }
    void Reset() { Set(kNone, 0); }
};

}  // namespace Engine
