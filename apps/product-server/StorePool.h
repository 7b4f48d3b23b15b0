// Hands each request thread a connection of its own: SQLite connections must not be shared
// between threads at the same time, and opening one per request would cost more than the
// request itself.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "apps/product-server/Store.h"

namespace ProductServer {

class StorePool {
  public:
    explicit StorePool(std::string path);

    // A connection on loan; it goes back to the pool when the lease ends.
    class Lease {
      public:
        Lease(StorePool& pool, std::unique_ptr<Store> store)
            : pool_(pool), store_(std::move(store)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { pool_.Return(std::move(store_)); }
        Store& operator*() { return *store_; }
        Store* operator->() { return store_.get(); }

      private:
        StorePool& pool_;
        std::unique_ptr<Store> store_;
    };

    // Opens a new connection when none is free; throws when the database cannot be opened.
    Lease Acquire();

  private:
    void Return(std::unique_ptr<Store> store);

    std::string path_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Store>> idle_;
};

}  // namespace ProductServer
