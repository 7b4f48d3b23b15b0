#pragma once
// Storage for the kits' process-wide objects (the game manager, the settings asset, the save
// record).
//
// They live exactly as long as the runtime that runs the game: the game has one runtime for
// the whole process, and each test's runtime starts from fresh objects instead of inheriting
// the previous test's. Code that runs without any runtime shares one process-wide slot.
#include <memory>

#include "engine/core/Runtime.h"

namespace ZelvoInteractive::Shared {

template <class T>
class RuntimeScoped : public Engine::RuntimeService {
  public:
    explicit RuntimeScoped(Engine::Runtime&) {}

    // The slot of the current runtime.
    static std::shared_ptr<T>& Slot() {
        if (Engine::Runtime* runtime = Engine::Runtime::Current())
            return runtime->Service<RuntimeScoped<T>>().value_;
        static std::shared_ptr<T> withoutRuntime;
        return withoutRuntime;
    }

  private:
    std::shared_ptr<T> value_;
};

}  // namespace ZelvoInteractive::Shared
