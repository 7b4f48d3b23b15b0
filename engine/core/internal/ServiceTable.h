#pragma once
// The services of one runtime, by their type's index (see RuntimeService.h), and the order they
// were made in, so that they are destroyed in the reverse order.
#include <memory>
#include <vector>

#include "engine/core/RuntimeService.h"

namespace Engine {

class ServiceTable {
  public:
    ServiceTable() = default;
    ServiceTable(const ServiceTable&) = delete;
    ServiceTable& operator=(const ServiceTable&) = delete;
    ~ServiceTable() { DestroyAll(); }

    RuntimeService* Find(int index) const {
        return index < static_cast<int>(byIndex_.size()) ? byIndex_[index].get() : nullptr;
    }
    RuntimeService& Add(int index, std::unique_ptr<RuntimeService> service);
    // Makes the registered services that do not exist yet: the engine's in their listed
    // order, then those of the layers above, layer by layer, each in its written order.
    void MakeStartServices(Runtime& runtime);
    // Newest first: a service may use those made before it while it goes.
    void DestroyAll();

  private:
    std::vector<std::unique_ptr<RuntimeService>> byIndex_;
    std::vector<int> made_;
};

}  // namespace Engine
