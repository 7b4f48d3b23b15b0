#pragma once
// Something that finishes later on the main thread: an HTTP transfer, a background scene load.
// A routine can `co_await` a std::shared_ptr to any AsyncOperation; it resumes in the first
// routine phase after IsDone() turns true.

namespace Engine {

class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    // 0..1; operations without a measure report 0 until done, then 1.
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

}  // namespace Engine
