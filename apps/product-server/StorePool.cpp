/*
 * Reuses the connection returned last, along with its prepared statements, opens a new one when
 * none is idle, and keeps returned ones for later leases.
 */
#include "apps/product-server/StorePool.h"

namespace ProductServer {

StorePool::StorePool(std::string path) : path_(std::move(path)) {}

StorePool::Lease StorePool::Acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto store = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(store));
        }
    }
    // Opened outside the lock, so a slow open does not hold up other threads.
    return Lease(*this, std::make_unique<Store>(path_));
}

void StorePool::Return(std::unique_ptr<Store> store) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(store));
}

}  // namespace ProductServer
