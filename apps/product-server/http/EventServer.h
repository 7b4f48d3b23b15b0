// A small HTTP/1.1 server for the product server's few routes. Each worker waits on an epoll
// set of its own non-blocking connections, so a worker is busy only while a request is
// answered, and a connection stays with one worker (no hand-over between threads, no re-arming
// per request). One thread accepts, gives each connection to the least loaded worker, enforces
// the per-address limit and cuts off connections past their deadlines. No compression, no
// chunked bodies: the kits send neither.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "apps/product-server/http/ConnectionRegistry.h"

namespace ProductServer::Http {

struct EventServerSettings {
    ConnectionLimits connection;
    RegistryLimits registry;
    // 0: one per core, at least four (a worker waits while SQLite reads the disk).
    int workers = 0;
};

class EventServer {
  public:
    EventServer(EventServerSettings settings, Handler handler, ReplyLog log);
    ~EventServer();
    EventServer(const EventServer&) = delete;
    EventServer& operator=(const EventServer&) = delete;

    // Listens on the address; port 0 picks a free one. Returns the port, or -1 after logging why.
    int Bind(const std::string& address, int port);
    // Serves until Stop(); false when it could not start.
    bool Run();
    // Safe from any thread, also before Run.
    void Stop();

    int Workers() const { return workers_; }

  private:
    struct Worker {
        int epollFd = -1;
        std::atomic<int> connections{0};
    };

    void Work(int worker);
    void Accept();
    void Admit(int fd);
    Worker& LeastLoaded();
    void Rearm(Worker& worker, Connection* connection, Connection::Wait wait);
    void Drop(Worker& worker, Connection* connection);

    const EventServerSettings settings_;
    const Handler handler_;
    const ReplyLog log_;
    const int workers_;
    ConnectionRegistry registry_;
    std::vector<std::unique_ptr<Worker>> pool_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
};

}  // namespace ProductServer::Http
