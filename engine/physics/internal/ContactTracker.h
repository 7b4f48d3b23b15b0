#pragma once
// Turns the touching pairs Bullet holds after a step into begin and end events, and delivers
// them to components once the step is over.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/internal/Records.h"

class btDispatcher;
class btPersistentManifold;

namespace Engine {
struct WorldState;
}

namespace Engine::PhysicsInternal {

struct PairEvent {
    bool begin = false;
    bool trigger = false;
    // `a` is the collider registered first; contact normals point towards it.
    ColliderKey a, b;
    std::vector<ContactPoint> points;
};

class ContactTracker {
  public:
    // Reads the touching pairs from the dispatcher's manifolds and queues an event for every
    // pair that began or ended since the last call: ends first, then begins, each in pair order.
    void Collect(btDispatcher& dispatcher);
    // Hands the queued events to the components of both objects and clears them.
    void Deliver(const WorldState& world);

    const std::vector<PairEvent>& PendingEvents() const { return events_; }

  private:
    static constexpr int kMaxPoints = 4;
    struct Touch {
        uint64_t key = 0;
        ColliderKey a, b;
        bool trigger = false;
        int count = 0;
        std::array<ContactPoint, kMaxPoints> points;
    };

    void AddPoint(const btPersistentManifold& manifold, int index, bool trigger);
    void SortAndMerge();
    void QueueChanges();
    // Calls every active and enabled component on `self`'s object.
    void DeliverTo(const WorldState& world, const PairEvent& event, ColliderKey self,
                   ColliderKey other, bool flipNormals);

    std::vector<Touch> previous_, current_;
    std::vector<PairEvent> events_;
};

}  // namespace Engine::PhysicsInternal
