#pragma once
// The enabled items of one kind (renderers, cameras, lights) in the order they were enabled,
// with adding and removing in constant time: pooled effects switch on and off by the thousand,
// and a search of the whole list on each switch made every one cost as much as all that are
// on screen. Each item keeps its own place (a ListPlace named listPlace_, reachable by this
// class). A removal leaves a hole; holes are closed, order kept, once they are half the list.
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ListPlace.h"

namespace Engine {

template <class T>
class EnabledList {
  public:
    void Add(T& item) {
        if (Listed(item)) return;
        item.listPlace_.index = items_.size();
        items_.emplace_back(&item);
    }

    void Remove(T& item) {
        if (!Listed(item)) return;
        items_[item.listPlace_.index].Reset();
        item.listPlace_.index = ListPlace::kNone;
        if (++holes_ > kHolesBeforeCompacting && 2 * holes_ > items_.size()) Compact();
    }

    // The live items in order; destroyed ones are skipped.
    std::vector<T*> Live() const {
        std::vector<T*> live;
        live.reserve(items_.size() - holes_);
        for (const Ref<T>& ref : items_) {
            if (T* item = ref.Get()) live.push_back(item);
        }
        return live;
    }

  private:
    static constexpr size_t kHolesBeforeCompacting = 16;

    // Checked against the entry too: an item destroyed while listed leaves an entry that
    // reads as a hole, and its place is then stale.
    bool Listed(const T& item) const {
        const size_t index = item.listPlace_.index;
        return index < items_.size() && items_[index].Get() == &item;
    }

    void Compact() {
        std::erase_if(items_, [](const Ref<T>& ref) { return !ref; });
        for (size_t i = 0; i < items_.size(); ++i)
            items_[i]->listPlace_.index = i;
        holes_ = 0;
    }

    std::vector<Ref<T>> items_;
    size_t holes_ = 0;
};

}  // namespace Engine
