#pragma once
// A weak reference to a scene object or component that reads as absent once its target is
// destroyed. Copying a Ref while an object tree is cloned remaps it into the clone.
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/internal/CloneContext.h"

namespace Engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) anchor_ = static_cast<const Object*>(target)->GetAnchor();
    }
    Ref(const Ref& other) : anchor_(CloneContext::Remap(other.anchor_)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : anchor_(CloneContext::Remap(other.GetAnchor())) {}
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref& other) {
        anchor_ = CloneContext::Remap(other.anchor_);
        return *this;
    }
    Ref& operator=(Ref&&) noexcept = default;
    Ref& operator=(T* target) { return *this = Ref(target); }

    // The target, or nullptr when there is none or it was destroyed.
    T* Get() const {
        if (!anchor_ || !anchor_->target) return nullptr;
        return static_cast<T*>(anchor_->target);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { anchor_.reset(); }
    const std::shared_ptr<Anchor>& GetAnchor() const { return anchor_; }

  private:
    std::shared_ptr<Anchor> anchor_;
};

// A Ref to a derived type, or an empty Ref when the target is absent or of another type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace Engine
