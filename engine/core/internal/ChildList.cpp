#include "engine/core/internal/ChildList.h"

#include "engine/core/SceneObject.h"

namespace Engine {

ChildList::ChildList() = default;

ChildList::~ChildList() {
    Clear();
}

SceneObject* ChildList::At(size_t index) const {
    for (const auto& slot : slots_) {
        if (!slot) continue;
        if (index-- == 0) return slot.get();
    }
    return nullptr;
}

SceneObject* ChildList::Back() const {
    // Trailing holes are popped on removal, so the last slot is live when there is one.
    return slots_.empty() ? nullptr : slots_.back().get();
}

void ChildList::Append(std::unique_ptr<SceneObject> child) {
    child->siblingSlot_ = slots_.size();
    slots_.push_back(std::move(child));
}

std::unique_ptr<SceneObject> ChildList::Remove(SceneObject& child) {
    const size_t slot = child.siblingSlot_;
    if (slot >= slots_.size() || slots_[slot].get() != &child) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(slots_[slot]);
    ++holes_;
    // Keep the last slot live: pop the holes at the end at once.
    while (!slots_.empty() && !slots_.back()) {
        slots_.pop_back();
        --holes_;
    }
    return owned;
}

void ChildList::Compact() {
    if (holes_ == 0) return;
    size_t out = 0;
    for (auto& slot : slots_) {
        if (!slot) continue;
        slot->siblingSlot_ = out;
        slots_[out++] = std::move(slot);
    }
    slots_.resize(out);
    holes_ = 0;
}

void ChildList::Clear() {
    // Later children first, as a stack of scopes would.
    while (!slots_.empty())
        slots_.pop_back();
    holes_ = 0;
}

}  // namespace Engine
