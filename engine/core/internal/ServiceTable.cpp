#include "engine/core/internal/ServiceTable.h"

#include <algorithm>
#include <atomic>
#include <tuple>
#include <vector>

namespace Engine {
namespace {
constexpr int kEngineServiceCount = static_cast<int>(EngineService::Count);

// A function's static, so registrations made before main find it ready.
ServiceFactory* EngineFactories() {
    static ServiceFactory factories[kEngineServiceCount] = {};
    return factories;
}
struct StartService {
    ServiceLayer layer;
    int place;
    int index;
    ServiceFactory factory;
};

// Kept sorted by layer and place; a function's static, like the engine's factories.
std::vector<StartService>& StartServices() {
    static std::vector<StartService> services;
    return services;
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

bool RegisterStartService(ServiceLayer layer, int place, int index, ServiceFactory factory) {
    std::vector<StartService>& services = StartServices();
    const auto after = std::upper_bound(
        services.begin(), services.end(), std::make_tuple(layer, place),
        [](const auto& key, const StartService& s) { return key < std::tie(s.layer, s.place); });
    services.insert(after, {layer, place, index, factory});
    return true;
}

RuntimeService& ServiceTable::Add(int index, std::unique_ptr<RuntimeService> service) {
    if (index >= static_cast<int>(byIndex_.size())) byIndex_.resize(index + 1);
    byIndex_[index] = std::move(service);
    made_.push_back(index);
    return *byIndex_[index];
}

void ServiceTable::MakeStartServices(Runtime& runtime) {
    // A service made earlier may have asked for a later one already.
    for (int index = 0; index < kEngineServiceCount; ++index) {
        if (ServiceFactory factory = EngineFactories()[index]; factory && !Find(index))
            Add(index, factory(runtime));
    }
    for (const StartService& service : StartServices()) {
        if (!Find(service.index)) Add(service.index, service.factory(runtime));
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
