#pragma once
// Base of everything a Ref can point at: scene objects and components.
//
// Every object owns an Anchor, a small shared block that points back at it. When the object is
// destroyed the anchor's target is cleared, so every Ref kept elsewhere reads as absent instead
// of dangling.
#include <atomic>
#include <cstdint>
#include <memory>

namespace Engine {

class Object;

struct Anchor {
    Object* target = nullptr;
};

class Object {
  public:
    Object() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    virtual ~Object() {
        if (anchor_ && anchor_->target == this) ClearAnchor();
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Anchor>& GetAnchor() const { return anchor_; }

    // How many anchors have been cleared so far, in every runtime. A cache of raw pointers
    // taken through Refs (an animator's bones) is good for as long as this reads the same as
    // when the pointers were taken: reading it is one load, where a Ref costs a trip to its
    // anchor.
    static uint64_t AnchorsCleared() { return anchorsCleared_.load(std::memory_order_relaxed); }

  protected:
    // For copies made while cloning: the clone takes the anchor prepared for it.
    explicit Object(std::shared_ptr<Anchor> anchor) : anchor_(std::move(anchor)) {
        anchor_->target = this;
    }
    // Clears the anchor early, when an object is destroyed but its memory lives a little longer.
    void DetachAnchor() {
        if (anchor_ && anchor_->target) ClearAnchor();
    }

  private:
    void ClearAnchor() {
        anchor_->target = nullptr;
        anchorsCleared_.fetch_add(1, std::memory_order_relaxed);
    }

    // Atomic only because runtimes on other threads (tests, tools) bump it too.
    inline static std::atomic<uint64_t> anchorsCleared_{0};
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace Engine
