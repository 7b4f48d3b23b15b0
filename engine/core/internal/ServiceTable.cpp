#include "engine/core/internal/ServiceTable.h"

#include <atomic>

namespace Engine {
namespace {
constexpr int kEngineServiceCount = static_cast<int>(EngineService::Count);

// A function's static, so registrations made before main find it ready.
ServiceFactory* EngineFactories() {
    static ServiceFactory factories[kEngineServiceCount] = {};
    return factories;
}
}  // namespace

int ServiceIndex::Next() {
    static std::atomic<int> next{kEngineServiceCount};
    return next++;
}

bool RegisterEngineService(EngineService service, ServiceFactory factory) {
    EngineFactories()[static_cast<int>(service)] = factory;
    return true;
}

RuntimeService& ServiceTable::Add(int index, std::unique_ptr<RuntimeService> service) {
    if (index >= static_cast<int>(byIndex_.size())) byIndex_.resize(index + 1);
    byIndex_[index] = std::move(service);
    made_.push_back(index);
    return *byIndex_[index];
}

void ServiceTable::MakeEngineServices(Runtime& runtime) {
    for (int index = 0; index < kEngineServiceCount; ++index) {
        // A service made earlier may have asked for a later one already.
        if (ServiceFactory factory = EngineFactories()[index]; factory && !Find(index))
            Add(index, factory(runtime));
    }
}

void ServiceTable::DestroyAll() {
    while (!made_.empty()) {
        const int index = made_.back();
        made_.pop_back();
        // Out of the table first, so that what the service does as it goes finds it absent.
        std::unique_ptr<RuntimeService> doomed = std::move(byIndex_[index]);
        doomed.reset();
    }
}

}  // namespace Engine
