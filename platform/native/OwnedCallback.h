#pragma once
// A callback that may belong to a scene object or component (a screen, a store panel). Once
// its owner is destroyed the callback is dropped, not run: an answer that arrives after the
// screen that asked has left must not touch that screen's interface.
//
// An unowned callback (made from a plain function) always runs. An empty one does nothing.
#include <concepts>
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Platform::Native {

template <class... Args>
class OwnedCallback {
  public:
    OwnedCallback() = default;
    template <class F>
    requires std::invocable<F&, Args...> &&
        (!std::same_as<std::decay_t<F>, OwnedCallback>)OwnedCallback(F function)
        : function_(std::move(function)) {}
    template <class F>
    requires std::invocable<F&, Args...> OwnedCallback(Engine::Object* owner, F function)
        : function_(std::move(function)), owner_(owner), owned_(true) {}

    // Whether calling it would run something: it holds a function and its owner (if any) lives.
    bool Live() const { return function_ && (!owned_ || owner_); }
    void operator()(Args... args) const {
        if (Live()) function_(args...);
    }

  private:
    std::function<void(Args...)> function_;
    Engine::Ref<Engine::Object> owner_;
    bool owned_ = false;
};

}  // namespace Platform::Native
