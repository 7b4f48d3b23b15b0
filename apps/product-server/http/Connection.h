// One accepted client connection: reads requests as their bytes arrive, answers them and keeps
// the deadlines of each phase. It never blocks and holds no thread while it waits, so clients
// that send slowly or stay idle cost a little memory, never a worker.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "apps/product-server/http/Request.h"
#include "apps/product-server/http/RequestHead.h"

namespace ProductServer::Http {

using Clock = std::chrono::steady_clock;

struct ConnectionLimits {
    HeadLimits head;
    // Counted from the connection's opening (its first request) or from the first byte of a
    // later request, so that a head sent a line at a time cannot hold on for long.
    std::chrono::seconds headTimeout{10};
    // Counted from the end of the head.
    std::chrono::seconds bodyTimeout{10};
    // How long a kept-alive connection may stay idle between requests.
    std::chrono::seconds keepAliveTimeout{2};
    // For a client that reads its answer too slowly.
    std::chrono::seconds writeTimeout{10};
    // After a refusal the rest of a request is read and dropped for this long, so that the
    // client reads the refusal instead of a reset connection.
    std::chrono::seconds lingerTimeout{2};
};

class Connection {
  public:
    Connection(int fd, std::string remoteAddress, const ConnectionLimits& limits,
               const Handler& handler, const ReplyLog& log);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // What the connection waits for after a call to Serve.
    enum class Wait { Read, Write, Close };

    // Called by one worker at a time when the socket is ready for what the last call waited for.
    Wait Serve(int worker);

    int Fd() const { return fd_; }
    // Which readiness the worker's poll set waits for (kept by the worker).
    bool WaitsForWrite() const { return waitsForWrite_; }
    void SetWaitsForWrite(bool forWrite) { waitsForWrite_ = forWrite; }
    const std::string& RemoteAddress() const { return remoteAddress_; }
    // True once the current phase's deadline has passed (never while a request is handled).
    bool Overdue(Clock::time_point now) const;

  private:
    enum class Phase { Idle, Head, Body, Writing, Lingering };

    Wait Receive(int worker);
    Wait Process(int worker);
    Wait ReadHead();
    Wait Answer(int worker);
    Wait Refuse(int status, const char* text);
    // headOnly answers a HEAD: the head announces the body that is not sent.
    Wait Send(Reply reply, bool keepAlive, bool headOnly);
    Wait Flushed();
    Wait Linger();
    void StartIdle();
    void SetDeadline(std::chrono::seconds timeout);
    // False when the peer is gone; leaves unsent bytes for the next Write.
    bool Flush();
    Request Describe(std::string_view body) const;

    const int fd_;
    const std::string remoteAddress_;
    const ConnectionLimits& limits_;
    const Handler& handler_;
    const ReplyLog& log_;

    Phase phase_ = Phase::Idle;
    std::string input_;
    HeadReader reader_;
    std::optional<RequestHead> head_;
    std::string outHead_;
    std::string outBody_;
    size_t sent_ = 0;
    bool keepAfterWrite_ = true;
    bool lingerAfterWrite_ = false;
    int requestsServed_ = 0;
    bool waitsForWrite_ = false;
    // Steady-clock nanoseconds; 0 while no deadline runs. Read by the sweeping thread.
    std::atomic<int64_t> deadline_{0};
};

}  // namespace ProductServer::Http
