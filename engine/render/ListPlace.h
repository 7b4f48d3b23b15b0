#pragma once
// Where a renderer, camera or light stands in the render world's list of its kind. The item
// keeps it, so that switching the item on and off finds its entry without a search or a hash
// table (whose node cost an allocation on every switch of a pooled effect). A copy starts
// unlisted.
#include <cstddef>

namespace Engine {

class ListPlace {
  public:
    static constexpr size_t kNone = ~size_t{0};

    ListPlace() = default;
    ListPlace(const ListPlace&) {}
    ListPlace& operator=(const ListPlace&) { return *this; }

    size_t index = kNone;
};

}  // namespace Engine
