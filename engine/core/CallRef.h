#pragma once
// A callable borrowed for the length of one call: what a function that calls back while it
// runs takes instead of a std::function, which copies the callable and calls through a manager
// to destroy it. A lambda passes straight in; the reference must not outlive it.
//
//   bool Step(CallRef<bool(int)> onHit);
//   Step([&](int hit) { return Count(hit); });
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature>
class CallRef;

template <class Result, class... Args>
class CallRef<Result(Args...)> {
  public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, CallRef> &&
                                                std::is_invocable_r_v<Result, F&, Args...>>>
    // Not explicit: lambdas pass straight in, as they do to a std::function.
    CallRef(F&& callable)
        : target_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call_([](void* target, Args... args) -> Result {
              return (*static_cast<std::remove_reference_t<F>*>(target))(
                  std::forward<Args>(args)...);
          }) {}

    Result operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }

  private:
    void* target_;
    Result (*call_)(void*, Args...);
};

}  // namespace Engine
