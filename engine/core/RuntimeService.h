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
#include <memory>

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

}  // namespace Engine
