/*
 * Growth, appending and swapping for an array of waits whose storage, end and limit pointers must
 * change together.
 */
#include "engine/core/internal/FrameWaitList.h"

#include <algorithm>
#include <utility>

namespace Engine {

void FrameWaitList::PushGrowing(FrameWait wait) {
    // Taken before waits_ is replaced, because Size measures end_ against it.
    const size_t size = Size();
    // An empty list gets room for 64 waits; a full 64 grows to 128.
    const size_t capacity = std::max<size_t>(64, 2 * size);
    auto grown = std::make_unique<FrameWait[]>(capacity);
    std::copy(waits_.get(), end_, grown.get());
    waits_ = std::move(grown);
    end_ = waits_.get() + size;
    limit_ = waits_.get() + capacity;
    *end_++ = wait;
}

void FrameWaitList::Append(const FrameWaitList& other, size_t first) {
    for (size_t i = first; i < other.Size(); ++i)
        Push(other[i]);
}

void FrameWaitList::Swap(FrameWaitList& other) noexcept {
    std::swap(waits_, other.waits_);
    std::swap(end_, other.end_);
    std::swap(limit_, other.limit_);
}

}  // namespace Engine
