#pragma once
// Resumable routines: C++20 coroutines owned by a component and stepped by the runtime.
//
//   Routine Blink(Light& light) {
//       while (true) {
//           light.on = !light.on;
//           co_await WaitSeconds(0.5f);   // game time: slows down with the time scale
//       }
//   }
//   component.StartRoutine(Blink(light));
//
// Waits: WaitSeconds (game time), WaitRealSeconds, WaitUntil / WaitWhile (checked once per
// frame in the routine phase), NextFrame, EndOfFrame, a std::shared_ptr to an AsyncOperation,
// and another Routine (runs inline as part of this one and finishes before it resumes).
// A routine started inside a frame runs at once up to its first wait; waits that end "next
// frame" never resume in the frame they were entered.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/internal/FrameWaitList.h"

namespace Engine {

class RoutineScheduler;

// Identifies a running routine: slot index in the low half, slot generation in the high half,
// so a stale id never matches a later routine. 0 is "none".
using RoutineId = uint64_t;

// The scheduler's frame-boundary queues, reachable from every routine frame so that the most
// common wait (NextFrame) is an inline push with no calls in between.
struct FrameQueues {
    FrameWaitList nextFrame;
    FrameWaitList endOfFrame;
};

// The waits have constructors so that WaitSeconds(0.5f) reads the same on every compiler.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitRealSeconds {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
struct NextFrame {};
struct EndOfFrame {};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Where a routine frame belongs: filled in when it is started, copied into nested routines.
    struct Binding {
        RoutineScheduler* scheduler = nullptr;
        FrameQueues* queues = nullptr;
        RoutineId id = 0;
    };

    template <class Condition>
    struct ConditionAwaiter {
        Condition condition;
        bool await_ready() { return condition(); }
        void await_suspend(Handle handle);
        void await_resume() {}
    };

    template <class Op>
    struct OperationAwaiter {
        std::shared_ptr<Op> operation;
        bool await_ready() const { return !operation || operation->IsDone(); }
        void await_suspend(Handle handle);
        std::shared_ptr<Op> await_resume() { return operation; }
    };

    struct TimeAwaiter {
        float seconds;
        bool real;
        bool await_ready() const { return false; }
        void await_suspend(Handle handle);
        void await_resume() {}
    };

    struct FrameAwaiter {
        bool endOfFrame;
        bool await_ready() const { return false; }
        void await_suspend(Handle handle) {
            const Binding& binding = handle.promise().binding;
            FrameQueues& queues = *binding.queues;
            (endOfFrame ? queues.endOfFrame : queues.nextFrame).Push({handle, binding.id});
        }
        void await_resume() {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Binding binding;
        // The routine that awaits this one, resumed when this one ends.
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        TimeAwaiter await_transform(WaitSeconds wait) { return {wait.seconds, false}; }
        TimeAwaiter await_transform(WaitRealSeconds wait) { return {wait.seconds, true}; }
        FrameAwaiter await_transform(NextFrame) { return {false}; }
        FrameAwaiter await_transform(EndOfFrame) { return {true}; }
        auto await_transform(WaitUntil wait) {
            return ConditionAwaiter<std::function<bool()>>{std::move(wait.condition)};
        }
        auto await_transform(WaitWhile wait) {
            auto condition = [c = std::move(wait.condition)] { return !c(); };
            return ConditionAwaiter<decltype(condition)>{std::move(condition)};
        }
        template <class Op, class = std::enable_if_t<std::is_base_of_v<AsyncOperation, Op>>>
        OperationAwaiter<Op> await_transform(std::shared_ptr<Op> operation) {
            return {std::move(operation)};
        }
        Routine&& await_transform(Routine&& child) { return std::move(child); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inline as part of the awaiting one.
    bool await_ready() const { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() {}

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The scheduler's side of the waits, declared here so the awaiters can register themselves.
namespace RoutineWaits {
void Time(Routine::Handle handle, float seconds, bool real);
void Condition(Routine::Handle handle, std::function<bool()> condition);
}  // namespace RoutineWaits

template <class Condition>
void Routine::ConditionAwaiter<Condition>::await_suspend(Handle handle) {
    RoutineWaits::Condition(handle, std::function<bool()>(std::move(condition)));
}

template <class Op>
void Routine::OperationAwaiter<Op>::await_suspend(Handle handle) {
    RoutineWaits::Condition(handle, [op = operation] { return op->IsDone(); });
}

}  // namespace Engine
