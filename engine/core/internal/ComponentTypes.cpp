#include "engine/core/internal/ComponentTypes.h"

#include <atomic>

namespace Engine {

namespace ComponentTypeIds {
ComponentTypeId Next() {
    // Types are numbered wherever they are first used, which may be on any thread.
    static std::atomic<ComponentTypeId> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace ComponentTypeIds

void ComponentType::Remember(ComponentTypeId asked, int32_t offset) {
    if (asked >= offsets_.size()) offsets_.resize(asked + 1, kUnknown);
    offsets_[asked] = offset;
}

ComponentType& ComponentTypes::Of(ComponentTypeId concrete) {
    if (concrete >= byId_.size()) byId_.resize(concrete + 1);
    std::unique_ptr<ComponentType>& type = byId_[concrete];
    if (!type) type = std::make_unique<ComponentType>(concrete);
    return *type;
}

}  // namespace Engine
