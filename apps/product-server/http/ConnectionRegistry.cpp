/*
 * Counts a connection by address and in total before its object exists, and ends both counts when
 * it goes. Every public method takes the one mutex, because the accepting thread adds and sweeps
 * while workers remove. ReleaseLocked expects its caller to hold that mutex already.
 */
#include "apps/product-server/http/ConnectionRegistry.h"

#include <sys/socket.h>

namespace ProductServer::Http {

bool ConnectionRegistry::Reserve(const std::string& address) {
    std::lock_guard lock(mutex_);
    // Checked before the lookup below, which would create an entry for an unknown address.
    if (reserved_ >= limits_.maxTotal) return false;
    size_t& held = perAddress_[address];
    if (held >= limits_.maxPerAddress) return false;
    ++held;
    ++reserved_;
    return true;
}

void ConnectionRegistry::Release(const std::string& address) {
    std::lock_guard lock(mutex_);
    ReleaseLocked(address);
}

void ConnectionRegistry::ReleaseLocked(const std::string& address) {
    const auto found = perAddress_.find(address);
    if (found == perAddress_.end()) return;
    --reserved_;
    if (--found->second == 0) perAddress_.erase(found);
}

Connection* ConnectionRegistry::Add(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    Connection* added = connection.get();
    connections_.emplace(added, std::move(connection));
    return added;
}

void ConnectionRegistry::Remove(Connection* connection) {
    std::lock_guard lock(mutex_);
    // The address is a reference into the connection, so the count must be released before erase
    // destroys it.
    ReleaseLocked(connection->RemoteAddress());
    connections_.erase(connection);
}

void ConnectionRegistry::CutOverdue(Clock::time_point now) {
    std::lock_guard lock(mutex_);
    // The held mutex keeps Remove from freeing a connection while its deadline and descriptor are
    // read.
    for (const auto& [connection, owned] : connections_) {
        if (connection->Overdue(now)) shutdown(connection->Fd(), SHUT_RDWR);
    }
}

void ConnectionRegistry::Clear() {
    std::lock_guard lock(mutex_);
    connections_.clear();
    perAddress_.clear();
    reserved_ = 0;
}

size_t ConnectionRegistry::Count() {
    std::lock_guard lock(mutex_);
    return connections_.size();
}

}  // namespace ProductServer::Http
