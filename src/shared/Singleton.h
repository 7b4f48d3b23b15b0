#pragma once
// A component base for one-of-a-kind components, found lazily:
//
//     class Vrenn_SFXController : public Shared::Singleton<Vrenn_SFXController> { ... };
//     Vrenn_SFXController* sfx = Vrenn_SFXController::Instance();  // may be null
//
// Instance() returns the cached component while it is alive; otherwise it searches the loaded
// scenes of the current runtime for the first component of type T on an active object, caches
// what it found (possibly nothing) and returns it. The base adds nothing to start-up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace ZelvoInteractive::Shared {

template <class T>
class Singleton : public Engine::Component {
  public:
    static T* Instance() {
        if (T* cached = instance.Get()) return cached;
        Engine::Runtime* runtime = Engine::Runtime::Current();
        instance = runtime ? runtime->FindObjectOfType<T>() : nullptr;
        return instance.Get();
    }

  private:
    // A weak reference, so a destroyed instance reads as absent and is looked up again.
    static inline Engine::Ref<T> instance;
};

}  // namespace ZelvoInteractive::Shared
