#pragma once
// Multicast callbacks: handlers are called in the order they were added.
//
// Safe under mutation during a call: a handler added while the event is being invoked is first
// called on the next invocation; a handler removed while the event is being invoked is not
// called any more, not even later in the same invocation.
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

using CallbackId = uint64_t;

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    CallbackId Add(Handler handler) {
        CallbackId id = nextId_++;
        slots_.push_back({id, std::move(handler), false});
        return id;
    }
    // Removes one registration; false when it was not registered (or was removed already).
    bool Remove(CallbackId id) {
        for (Slot& slot : slots_) {
            if (slot.id == id && !slot.removed) {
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
            if (slot.id == id && !slot.removed) return true;
        }
        return false;
    }
    size_t Count() const {
        size_t n = 0;
        for (const Slot& slot : slots_)
            n += slot.removed ? 0 : 1;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++depth_;
        // Handlers added meanwhile land past `end` and wait for the next invocation.
        const size_t end = slots_.size();
        for (size_t i = 0; i < end; ++i) {
            if (slots_[i].removed) continue;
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
    };
    void Compact() {
        std::erase_if(slots_, [](const Slot& slot) { return slot.removed; });
    }

    std::vector<Slot> slots_;
    CallbackId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace Engine
