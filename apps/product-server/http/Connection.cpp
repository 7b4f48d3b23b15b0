/*
 * Runs one HTTP connection as a state machine: each Serve call does what the socket allows and
 * returns the readiness to wait for next, or Close. Received bytes collect in input_, from which a
 * head and then its body are cut; the reply goes out through Flush, after which the connection
 * turns idle, lingers or closes. phase_ carries this from call to call and decides what the next
 * readiness means. The steps replace one shared deadline as they go, and Overdue compares it with
 * the clock.
 */
#include "apps/product-server/http/Connection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

#include "apps/product-server/http/Response.h"

namespace ProductServer::Http {
namespace {

// One read per readiness: a request of the kits fits many times, and a connection that sends
// more waits for its next turn instead of keeping a worker to itself.
constexpr size_t kReadBytes = 16 * 1024;
// Reads per turn while dropping the rest of a refused request.
constexpr int kLingerReads = 16;

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

bool WouldBlock() {
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

}  // namespace

Connection::Connection(int fd, std::string remoteAddress, const ConnectionLimits& limits,
                       const Handler& handler, const ReplyLog& log)
    : fd_(fd),
      remoteAddress_(std::move(remoteAddress)),
      limits_(limits),
      handler_(handler),
      log_(log),
      reader_(limits.head) {
    SetDeadline(limits_.headTimeout);
}

Connection::~Connection() {
    close(fd_);
}

bool Connection::Overdue(Clock::time_point now) const {
    const int64_t deadline = deadline_.load(std::memory_order_relaxed);
    // Zero stands for no deadline, as while the handler runs.
    return deadline != 0 && now.time_since_epoch().count() > deadline;
}

void Connection::SetDeadline(std::chrono::seconds timeout) {
    const auto at = Clock::now() + timeout;
    deadline_.store(std::chrono::duration_cast<Clock::duration>(at.time_since_epoch()).count(),
                    std::memory_order_relaxed);
}

Connection::Wait Connection::Serve(int worker) {
    switch (phase_) {
        case Phase::Writing: {
            if (!Flush()) return Wait::Close;
            // Flush also succeeds when the socket took only part of the answer, so the sent count
            // decides whether to wait for more room.
            if (sent_ < outHead_.size() + outBody_.size()) return Wait::Write;
            const Wait wait = Flushed();
            // The client may have sent its next request before this answer went out.
            return phase_ == Phase::Idle ? Process(worker) : wait;
        }
        case Phase::Lingering:
            return Linger();
        default:
            return Receive(worker);
    }
}

Connection::Wait Connection::Receive(int worker) {
    char buffer[kReadBytes];
    const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
    if (got == 0) return Wait::Close;
    if (got < 0) return WouldBlock() ? Wait::Read : Wait::Close;
    input_.append(buffer, static_cast<size_t>(got));
    return Process(worker);
}

// Answers every complete request in the input (a client may send the next before the answer).
Connection::Wait Connection::Process(int worker) {
    while (true) {
        if (phase_ == Phase::Idle || phase_ == Phase::Head) {
            const Wait wait = ReadHead();
            // Only a complete head moves the phase to Body; otherwise more bytes are needed or a
            // refusal is on its way out.
            if (phase_ != Phase::Body) return wait;
        }
        // Bytes past the body stay for the next round: with a length of 10 and 30 bytes in hand,
        // 10 are taken and 20 begin the next request. A length of 0 is answered at once.
        if (input_.size() < head_->contentLength) return Wait::Read;
        const Wait wait = Answer(worker);
        if (phase_ != Phase::Idle) return wait;
    }
}

Connection::Wait Connection::ReadHead() {
    if (input_.empty()) return Wait::Read;
    if (phase_ == Phase::Idle) {
        phase_ = Phase::Head;
        // The constructor set the first request's deadline. It is set once per head, not per read,
        // so a client sending a byte at a time cannot stretch it.
        if (requestsServed_ > 0) SetDeadline(limits_.headTimeout);
    }
    const auto result = reader_.Read(input_);
    if (result.state == HeadState::Incomplete) return Wait::Read;
    if (result.state == HeadState::Refused) return Refuse(result.refusalStatus, result.refusalText);
    head_ = result.head;
    input_.erase(0, result.headBytes);
    phase_ = Phase::Body;
    SetDeadline(limits_.bodyTimeout);
    if (head_->expectContinue && input_.size() < head_->contentLength) {
        // Short enough to always fit an empty send buffer; a client that has not read its
        // earlier answers has no business expecting more.
        if (send(fd_, kContinue.data(), kContinue.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(kContinue.size())) {
            return Wait::Close;
        }
    }
    return Wait::Read;
}

Connection::Wait Connection::Answer(int worker) {
    // Copied out because the erase that follows changes the input a view of the body would point
    // into.
    const std::string body = input_.substr(0, head_->contentLength);
    input_.erase(0, head_->contentLength);
    const Request request = Describe(body);
    // No deadline runs while the request is handled: the time is the server's, not the client's.
    deadline_.store(0, std::memory_order_relaxed);
    Reply reply;
    if (request.method != "GET" && request.method != "HEAD" && request.method != "POST") {
        reply = Reply{405, "Method not allowed"};
    } else {
        try {
            reply = handler_(request, worker);
        } catch (const std::exception&) {
            // A reply is still made when the handler throws, so the request is logged and the
            // connection can carry on; the exception's text is not sent.
            reply = Reply{500, "Internal server error"};
        }
    }
    if (log_) log_(request, reply);
    ++requestsServed_;
    return Send(std::move(reply), head_->keepAlive, request.method == "HEAD");
}

Request Connection::Describe(std::string_view body) const {
    if (!head_) return Request{"-", "-", body, remoteAddress_};
    return Request{head_->method, head_->path, body, remoteAddress_};
}

Connection::Wait Connection::Refuse(int status, const char* text) {
    Reply reply{status, text};
    if (log_) log_(Describe({}), reply);
    // The client may still be sending. Closing with unread data can make TCP reset the connection
    // and lose the refusal before the client reads it, so the rest is drained first.
    lingerAfterWrite_ = true;
    return Send(std::move(reply), /*keepAlive=*/false, /*headOnly=*/false);
}

Connection::Wait Connection::Send(Reply reply, bool keepAlive, bool headOnly) {
    keepAfterWrite_ = keepAlive;
    // The head is built while the reply still has its body, which the next line moves out or, for
    // HEAD, leaves unsent.
    outHead_ = ResponseHead(reply, keepAlive ? limits_.keepAliveTimeout.count() : 0);
    outBody_ = headOnly ? std::string() : std::move(reply.body);
    sent_ = 0;
    phase_ = Phase::Writing;
    SetDeadline(limits_.writeTimeout);
    if (!Flush()) return Wait::Close;
    return sent_ < outHead_.size() + outBody_.size() ? Wait::Write : Flushed();
}

bool Connection::Flush() {
    // Head and body go out in one call where possible. With a head of 100 bytes, a body of 400 and
    // 150 sent, the next round starts 50 bytes into the body with 350 left.
    while (sent_ < outHead_.size() + outBody_.size()) {
        iovec parts[2];
        int count = 0;
        if (sent_ < outHead_.size()) {
            parts[count++] = {outHead_.data() + sent_, outHead_.size() - sent_};
            parts[count++] = {outBody_.data(), outBody_.size()};
        } else {
            parts[count++] = {outBody_.data() + (sent_ - outHead_.size()),
                              outBody_.size() - (sent_ - outHead_.size())};
        }
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = static_cast<size_t>(count);
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE, which by
        // default would end the process.
        const ssize_t wrote = sendmsg(fd_, &message, MSG_NOSIGNAL);
        if (wrote < 0) return WouldBlock();
        sent_ += static_cast<size_t>(wrote);
    }
    return true;
}

// The whole answer is out: next request, lingering close or close.
Connection::Wait Connection::Flushed() {
    outHead_.clear();
    outBody_.clear();
    if (lingerAfterWrite_) {
        // Ends only the sending side: the client sees the end of the answer while its remaining
        // bytes are still read.
        shutdown(fd_, SHUT_WR);
        input_.clear();
        phase_ = Phase::Lingering;
        SetDeadline(limits_.lingerTimeout);
        return Linger();
    }
    if (!keepAfterWrite_) return Wait::Close;
    StartIdle();
    return Wait::Read;
}

// input_ is not cleared here, since it may already hold the start of the next request; that one
// needs a fresh reader.
void Connection::StartIdle() {
    phase_ = Phase::Idle;
    head_.reset();
    reader_ = HeadReader(limits_.head);
    SetDeadline(limits_.keepAliveTimeout);
}

Connection::Wait Connection::Linger() {
    char buffer[kReadBytes];
    // At most 16 reads of 16 KiB, 256 KiB in all, are dropped per turn, so a client that keeps
    // sending cannot hold the worker. The deadline set in Flushed is not renewed here.
    for (int i = 0; i < kLingerReads; ++i) {
        const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
        if (got == 0) return Wait::Close;
        if (got < 0) return WouldBlock() ? Wait::Read : Wait::Close;
    }
    return Wait::Read;
}

}  // namespace ProductServer::Http
