#include "engine/core/internal/CloneContext.h"

namespace Engine {
namespace {
// Cloning runs on the main thread, but a thread-local keeps test servers on other threads out.
thread_local CloneContext* current = nullptr;
}  // namespace

CloneContext::CloneContext() : previous_(current) {
    current = this;
}

CloneContext::~CloneContext() {
    current = previous_;
}

void CloneContext::Map(const std::shared_ptr<Anchor>& original, std::shared_ptr<Anchor> copy) {
    map_[original.get()] = std::move(copy);
}

std::shared_ptr<Anchor> CloneContext::Remap(const std::shared_ptr<Anchor>& anchor) {
    if (!current || !anchor) return anchor;
    auto it = current->map_.find(anchor.get());
    return it == current->map_.end() ? anchor : it->second;
}

std::shared_ptr<Anchor> CloneContext::AnchorForCopyOf(const std::shared_ptr<Anchor>& original) {
    if (current && original) {
        auto it = current->map_.find(original.get());
        if (it != current->map_.end()) return it->second;
    }
    return std::make_shared<Anchor>();
}

}  // namespace Engine
