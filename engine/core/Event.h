#pragma once
// Multicast callbacks: handlers are called in the order they were added.
//
// Safe under mutation during a call: a handler added while the event is being invoked is first
// called on the next invocation; a handler removed while the event is being invoked is not
// called any more, not even later in the same invocation.
//
// A handler added with an owner (a scene object or a component) belongs to it: once the owner
// is destroyed the handler is skipped and dropped, so it may capture `this` without guarding.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

using CallbackId = uint64_t;

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    CallbackId Add(Handler handler) { return Add(nullptr, std::move(handler)); }
    CallbackId Add(const Object& owner, Handler handler) {
        return Add(owner.GetAnchor(), std::move(handler));
    }
    // Removes one registration; false when it was not registered (or was removed already).
    bool Remove(CallbackId id) {
        for (Slot& slot : slots_) {
            if (slot.id == id && slot.Live()) {
                slot.removed = true;
                if (depth_ == 0) Compact();
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (Slot& slot : slots_)
            slot.removed = true;
        if (depth_ == 0) Compact();
    }
    bool Contains(CallbackId id) const {
        for (const Slot& slot : slots_) {
            if (slot.id == id && slot.Live()) return true;
        }
        return false;
    }
    size_t Count() const {
        size_t n = 0;
        for (const Slot& slot : slots_)
            n += slot.Live() ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++depth_;
        // Handlers added meanwhile land past `end` and wait for the next invocation.
        const size_t end = slots_.size();
        for (size_t i = 0; i < end; ++i) {
            if (!slots_[i].Live()) continue;
            // Copy: the handler may remove itself, and adding may reallocate the vector.
            Handler handler = slots_[i].handler;
            handler(args...);
        }
        if (--depth_ == 0) Compact();
    }

  private:
    struct Slot {
        CallbackId id;
        Handler handler;
        bool removed;
        std::shared_ptr<Anchor> owner;  // null: the handler owns everything it touches
        bool Live() const { return !removed && (!owner || owner->target); }
    };
    CallbackId Add(std::shared_ptr<Anchor> owner, Handler handler) {
        // Handlers whose owners died since go first, so an event that rarely fires does not
        // collect them.
        if (owned_ > 0 && depth_ == 0) Compact();
        CallbackId id = nextId_++;
        owned_ += owner ? 1 : 0;
        slots_.push_back({id, std::move(handler), false, std::move(owner)});
        return id;
    }
    void Compact() {
        std::erase_if(slots_, [this](const Slot& slot) {
            if (slot.Live()) return false;
            owned_ -= slot.owner ? 1 : 0;
            return true;
        });
    }

    std::vector<Slot> slots_;
    size_t owned_ = 0;
    CallbackId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace Engine
