#pragma once
// The ordered, owned children of a scene object (or the runtime's roots).
//
// Removing a child leaves a hole instead of shifting its later siblings, so a pool that moves
// thousands of copies in and out of one parent pays O(1) per move, and index loops that call
// into game code stay valid while that code reparents or destroys objects. Holes are
// compacted at the end of the frame, when nothing walks the lists. Iteration skips them.
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class SceneObject;

class ChildList {
  public:
    class Iterator {
      public:
        using Slot = std::unique_ptr<SceneObject>;
        Iterator(const Slot* at, const Slot* end) : at_(at), end_(end) { Skip(); }
        SceneObject* operator*() const { return at_->get(); }
        Iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

      private:
        void Skip() {
            while (at_ != end_ && !*at_)
                ++at_;
        }
        const Slot* at_;
        const Slot* end_;
    };

    ChildList();
    ~ChildList();
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    Iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
    Iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }
    size_t Count() const { return slots_.size() - holes_; }
    bool Empty() const { return Count() == 0; }
    // The index-th child in order (null when out of range).
    SceneObject* At(size_t index) const;
    SceneObject* Back() const;

    // Raw slots for index loops that must survive removals while they run: a removed child
    // reads as null, an appended one shows up past the old end.
    size_t SlotCount() const { return slots_.size(); }
    SceneObject* Slot(size_t index) const { return slots_[index].get(); }

    void Append(std::unique_ptr<SceneObject> child);
    // Takes the child out in O(1); null when it is not in this list.
    std::unique_ptr<SceneObject> Remove(SceneObject& child);
    bool HasHoles() const { return holes_ > 0; }
    void Compact();
    void Clear();

  private:
    std::vector<std::unique_ptr<SceneObject>> slots_;
    size_t holes_ = 0;
};

}  // namespace Engine
