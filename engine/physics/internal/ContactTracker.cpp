/*
 * Compares the touching pairs of one call with those of the call before and queues the differences
 * as events. Collect turns Bullet's contact points into touches in current_, sorts and merges
 * them, walks them against previous_ and then swaps the two lists. Deliver later takes the queue
 * and calls the components on both sides, resolving the colliders again before each call because a
 * handler may have removed them.
 */
#include "engine/physics/internal/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine::PhysicsInternal {
namespace {

// Orders pairs by their first collider, then the second, then kind; a trigger pair and a
// contact pair of the same colliders are different pairs (a trigger switched off ends one and
// begins the other).
uint64_t PairKey(uint32_t low, uint32_t high, bool trigger) {
    // Bit 0 holds the kind, the second serial starts at bit 1 and the first at bit 33, so
    // comparing keys compares first, second, kind. Serials 3 and 5 as a trigger give (3 << 33) +
    // 10 + 1.
    return (uint64_t(low) << 33) | (uint64_t(high) << 1) | (trigger ? 1u : 0u);
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        // Bullet can keep a manifold while only the bounds overlap; without points nothing
        // touches.
        if (manifold.getNumContacts() == 0) continue;
        const ProxyInfo* a = InfoOf(manifold.getBody0());
        const ProxyInfo* b = InfoOf(manifold.getBody1());
        if (!a || !b) continue;
        const bool trigger = a->trigger || b->trigger;
        // Movers touch the world at every step to stay out of it; nobody needs telling.
        if (!trigger && !a->dynamic && !b->dynamic) continue;
        for (int p = 0; p < manifold.getNumContacts(); ++p)
            AddPoint(manifold, p, trigger);
    }
    // The order is fixed: QueueChanges needs both lists sorted with unique keys, and the swap must
    // come last so that this call's pairs become the next call's past.
    SortAndMerge();
    QueueChanges();
    previous_.swap(current_);
}

// Files one point under its collider pair. A manifold joins two Bullet objects, and with compound
// bodies its points can belong to different colliders, so the pair is worked out per point.
void ContactTracker::AddPoint(const btPersistentManifold& manifold, int index, bool trigger) {
    const btManifoldPoint& point = manifold.getContactPoint(index);
    ColliderKey a = InfoOf(manifold.getBody0())->ColliderAt(point.m_index0);
    ColliderKey b = InfoOf(manifold.getBody1())->ColliderAt(point.m_index1);
    if (a.slot == kNoSlot || b.slot == kNoSlot) return;
    // Bullet's normal points from body 1 to body 0; ours towards the pair's first collider.
    Vector3 normal = FromBullet(point.m_normalWorldOnB);
    // The lower serial goes first, whichever way round Bullet holds the bodies; otherwise one pair
    // could get two keys. The normal turns with the swap.
    if (a.serial > b.serial) {
        std::swap(a, b);
        normal = -normal;
    }
    const uint64_t key = PairKey(a.serial, b.serial, trigger);
    // Only the last touch is compared, which is cheap; a pair that comes up again later gets a
    // second touch, and SortAndMerge joins them.
    if (current_.empty() || current_.back().key != key)
        current_.push_back(Touch{key, a, b, trigger, 0, {}});
    Touch& touch = current_.back();
    // Points beyond kMaxPoints are dropped, but the touch itself still counts.
    if (touch.count < kMaxPoints) {
        Vector3 middle =
            (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) *
            0.5f;
        touch.points[touch.count++] = {middle, normal, point.getDistance()};
    }
}

void ContactTracker::SortAndMerge() {
    // A stable sort keeps touches of equal key in the order they were gathered, so the same points
    // survive the limit for the same input.
    std::stable_sort(current_.begin(), current_.end(),
                     [](const Touch& x, const Touch& y) { return x.key < y.key; });
    // Entries before kept are finished and unique. Keys 4, 4, 7 shrink to 4, 7, with the second
    // 4's points added to the first while there is room.
    size_t kept = 0;
    for (size_t i = 0; i < current_.size(); ++i) {
        if (kept > 0 && current_[kept - 1].key == current_[i].key) {
            Touch& into = current_[kept - 1];
            for (int p = 0; p < current_[i].count && into.count < kMaxPoints; ++p)
                into.points[into.count++] = current_[i].points[p];
            continue;
        }
        current_[kept++] = current_[i];
    }
    current_.resize(kept);
}

void ContactTracker::QueueChanges() {
    auto ended = [&](const Touch& t) { events_.push_back({false, t.trigger, t.a, t.b, {}}); };
    auto began = [&](const Touch& t) {
        events_.push_back(
            {true, t.trigger, t.a, t.b, {t.points.begin(), t.points.begin() + t.count}});
    };
    // Both lists are sorted: one merge walk finds what is only in one of them.
    size_t i = 0, j = 0;
    // Begins wait here so that the ends are queued first. The pointers hold because current_ does
    // not change during the walk. Previous keys 1, 3 and current keys 2, 3 give an end for 1, then
    // a begin for 2.
    std::vector<const Touch*> begins;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
            ended(previous_[i++]);
        } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
            begins.push_back(&current_[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    for (const Touch* touch : begins)
        began(*touch);
}

void ContactTracker::Deliver(const WorldState& world) {
    std::vector<PairEvent> events;
    // The queue is emptied before any handler runs, so events queued meanwhile wait for the next
    // Deliver and cannot disturb this loop.
    events.swap(events_);
    for (const PairEvent& event : events) {
        DeliverTo(world, event, event.a, event.b, false);
        DeliverTo(world, event, event.b, event.a, true);
    }
}

void ContactTracker::DeliverTo(const WorldState& world, const PairEvent& event, ColliderKey self,
                               ColliderKey other, bool flipNormals) {
    Collider* receiver = world.Resolve(self);
    // Both colliders must still resolve; if either is gone, this side hears nothing, not even an
    // end.
    if (!receiver || !world.Resolve(other)) return;
    Ref<SceneObject> object(&receiver->GetSceneObject());
    Contact contact;
    contact.points = event.points;
    if (flipNormals) {
        for (ContactPoint& point : contact.points)
            point.normal = -point.normal;
    }
    // Handlers may destroy or deactivate anything, these two objects included: look again
    // before every call.
    for (size_t i = 0;; ++i) {
        // The index is checked against the present component list on each round, since a handler
        // may have added or removed components.
        SceneObject* owner = object.Get();
        Collider* mine = world.Resolve(self);
        Collider* theirs = world.Resolve(other);
        if (!owner || !mine || !theirs || i >= owner->Components().size()) return;
        Component& component = *owner->Components()[i];
        if (!component.IsActiveAndEnabled()) continue;
        contact.thisCollider = mine;
        contact.collider = theirs;
        if (event.trigger) {
            event.begin ? component.OnTriggerBegin(*theirs) : component.OnTriggerEnd(*theirs);
        } else {
            event.begin ? component.OnContactBegin(contact) : component.OnContactEnd(contact);
        }
    }
}

}  // namespace Engine::PhysicsInternal
