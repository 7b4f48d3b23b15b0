#pragma once
// The queue behind NextFrame and EndOfFrame. Appending is the whole of a routine's suspend, so
// it is a compare, a store and a bump, with the growth kept out of line: the routine's own code
// then needs no register spills around its wait.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Engine {

// A routine waiting for a frame boundary: the frame to resume (the innermost routine of a
// nest) and the id of its routine.
struct FrameWait {
    std::coroutine_handle<> handle;
    uint64_t id;
};

class FrameWaitList {
  public:
    FrameWaitList() = default;
    FrameWaitList(const FrameWaitList&) = delete;
    FrameWaitList& operator=(const FrameWaitList&) = delete;

    void Push(FrameWait wait) {
        if (end_ == limit_) [[unlikely]]
            return PushGrowing(wait);
        *end_++ = wait;
    }
    // Appends `other`'s waits from index `first` on.
    void Append(const FrameWaitList& other, size_t first);

    size_t Size() const { return static_cast<size_t>(end_ - waits_.get()); }
    const FrameWait& operator[](size_t index) const { return waits_[index]; }
    // Keeps the storage for the next frame.
    void Clear() { end_ = waits_.get(); }
    void Swap(FrameWaitList& other) noexcept;

  private:
    void PushGrowing(FrameWait wait);

    std::unique_ptr<FrameWait[]> waits_;
    FrameWait* end_ = nullptr;
    FrameWait* limit_ = nullptr;
};

}  // namespace Engine
