#pragma once
// While an object tree is cloned, maps the anchors of the originals to the anchors of their
// copies, so that a Ref copied into a clone points at the clone's own object or component
// when the original pointed inside the cloned tree, and stays as it was otherwise.
#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"

namespace Engine {

class CloneContext {
  public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // Records that `original` is copied as the object owning `copy`.
    void Map(const std::shared_ptr<Anchor>& original, std::shared_ptr<Anchor> copy);

    // The anchor a Ref copied now should hold.
    static std::shared_ptr<Anchor> Remap(const std::shared_ptr<Anchor>& anchor);
    // The anchor prepared for the copy of `original`, or a fresh one outside a clone.
    static std::shared_ptr<Anchor> AnchorForCopyOf(const std::shared_ptr<Anchor>& original);

  private:
    std::unordered_map<Anchor*, std::shared_ptr<Anchor>> map_;
    CloneContext* previous_;
};

}  // namespace Engine
