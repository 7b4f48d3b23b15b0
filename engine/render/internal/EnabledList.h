#pragma once
// The enabled items of one kind (renderers, cameras, lights) in the order they were enabled,
// with adding and removing in constant time: pooled effects switch on and off by the thousand,
// and a search of the whole list on each switch made every one cost as much as all that are
// on screen. A removal leaves a hole; holes are closed, order kept, once they are half the list.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

template <class T>
class EnabledList {
  public:
    void Add(T& item) {
        auto [entry, added] = where_.try_emplace(&item, items_.size());
        if (!added) {
            if (items_[entry->second].Get() == &item) return;
            // The address of an item destroyed while listed, now another item's: the old
            // entry reads as a hole already.
            entry->second = items_.size();
        }
        items_.emplace_back(&item);
    }

    void Remove(T& item) {
        auto entry = where_.find(&item);
        if (entry == where_.end()) return;
        items_[entry->second].Reset();
        where_.erase(entry);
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

    void Compact() {
        std::erase_if(items_, [](const Ref<T>& ref) { return !ref; });
        where_.clear();
        for (size_t i = 0; i < items_.size(); ++i)
            where_[items_[i].Get()] = i;
        holes_ = 0;
    }

    std::vector<Ref<T>> items_;
    std::unordered_map<const T*, size_t> where_;
    size_t holes_ = 0;
};

}  // namespace Engine
