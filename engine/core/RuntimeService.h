#pragma once
// Subsystems that live as long as their runtime: physics, audio, the interface, HTTP.
//
// A service is reached through Runtime::Service<T>(), which makes it on first use, or through
// Runtime::FindService<T>(), which only looks. Each type gets a small number of its own the first
// time it is asked for, so a look-up is one array read and never hashes a type name.
//
// The engine's own services (those listed in EngineService) also say where they stand in that
// list and register themselves from their header:
//
//     class Input : public RuntimeService {
//       public:
//         static constexpr EngineService kEngineService = EngineService::Input;
//         ...
//     };
//     inline const bool kInputRegistered = RegisterEngineService<Input>();
//
// Any program that can name a service therefore has it registered, and every runtime of that
// program makes it when it starts, in the listed order.
//
// The layers above the engine do the same for their own services: each layer writes their
// order down in one list of its own and registers each service from its header with its place
// in that list (RegisterStartService). A runtime makes them after the engine's services, layer
// by layer in the order of ServiceLayer, each layer's in its written order; their phase hooks
// (added as they are made) then run in that order too, after the engine's.
#include <memory>
#include <type_traits>

#include "engine/core/FramePhase.h"

namespace Engine {

class Runtime;

class RuntimeService {
  public:
    virtual ~RuntimeService() = default;
};

using ServiceFactory = std::unique_ptr<RuntimeService> (*)(Runtime&);

namespace ServiceIndex {
// The index of the next service type asked for; the engine's services take the first indices,
// one per EngineService value.
int Next();

template <class T>
int Of() {
    if constexpr (requires { T::kEngineService; }) {
        return static_cast<int>(T::kEngineService);
    } else {
        static const int index = Next();
        return index;
    }
}
}  // namespace ServiceIndex

// Records how to make an engine service; called once per service, before main.
bool RegisterEngineService(EngineService service, ServiceFactory factory);

template <class T>
bool RegisterEngineService() {
    static_assert(std::is_base_of_v<RuntimeService, T>);
    return RegisterEngineService(T::kEngineService,
                                 [](Runtime& runtime) -> std::unique_ptr<RuntimeService> {
                                     return std::make_unique<T>(runtime);
                                 });
}

// The layers above the engine that make services at start, in the order they are made.
enum class ServiceLayer { Platform };

// Records how to make a service of a layer above the engine, at `place` in the layer's
// written order; called once per service, before main. Two services at one place are made in
// the order they were registered.
bool RegisterStartService(ServiceLayer layer, int place, int index, ServiceFactory factory);

template <class T>
bool RegisterStartService(ServiceLayer layer, int place) {
    static_assert(std::is_base_of_v<RuntimeService, T>);
    return RegisterStartService(layer, place, ServiceIndex::Of<T>(),
                                [](Runtime& runtime) -> std::unique_ptr<RuntimeService> {
                                    return std::make_unique<T>(runtime);
                                });
}

}  // namespace Engine
