// The open connections and how many each client address holds, so that one address cannot
// take every socket, and so that overdue connections can be found and cut off.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "apps/product-server/http/Connection.h"

namespace ProductServer::Http {

struct RegistryLimits {
    // Loopback clients all share one address: the load benchmark and the game's tests open
    // dozens of connections from it.
    size_t maxPerAddress = 128;
    size_t maxTotal = 1000;
};

class ConnectionRegistry {
  public:
    explicit ConnectionRegistry(const RegistryLimits& limits) : limits_(limits) {}

    // Counts a new connection from the address; false when the address or the server is at
    // its limit. Every reservation is ended by Add and Remove, or by Release.
    bool Reserve(const std::string& address);
    void Release(const std::string& address);
    // Takes ownership of a connection whose address was reserved.
    Connection* Add(std::unique_ptr<Connection> connection);
    // Closes and forgets it; the caller has taken it out of every poll set first.
    void Remove(Connection* connection);
    // Shuts the socket of every connection past its deadline. Its worker then sees the socket
    // end and removes it: only the owner of a connection ever frees it.
    void CutOverdue(Clock::time_point now);
    void Clear();
    size_t Count();

  private:
    void ReleaseLocked(const std::string& address);

    const RegistryLimits limits_;
    std::mutex mutex_;
    std::unordered_map<Connection*, std::unique_ptr<Connection>> connections_;
    std::unordered_map<std::string, size_t> perAddress_;
    size_t reserved_ = 0;
};

}  // namespace ProductServer::Http
