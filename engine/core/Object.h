#pragma once
// Base of everything a Ref can point at: scene objects and components.
//
// Every object owns an Anchor, a small shared block that points back at it. When the object is
// destroyed the anchor's target is cleared, so every Ref kept elsewhere reads as absent instead
// of dangling.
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
        if (anchor_ && anchor_->target == this) anchor_->target = nullptr;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Anchor>& GetAnchor() const { return anchor_; }

  protected:
    // For copies made while cloning: the clone takes the anchor prepared for it.
    explicit Object(std::shared_ptr<Anchor> anchor) : anchor_(std::move(anchor)) {
        anchor_->target = this;
    }
    // Clears the anchor early, when an object is destroyed but its memory lives a little longer.
    void DetachAnchor() {
        if (anchor_) anchor_->target = nullptr;
    }

  private:
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace Engine
