#include "bench/product-server/LoadGenerator.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "bench/product-server/ReplyReader.h"

namespace ProductServerBench {
namespace {

// Enough threads that none is busy for long between a reply's arrival and its reading, few
// enough to leave the cores to the server.
constexpr int kDriverThreads = 4;
// After the time limit, replies already asked for are awaited this long before they count as
// failed.
constexpr auto kReplyGrace = std::chrono::seconds(5);
constexpr int kWaitMillis = 100;
constexpr int kEventsPerWait = 64;
constexpr size_t kReadBytes = 64 * 1024;

std::string RequestBytes(const Request& request, int port) {
    std::string bytes = request.post ? "POST " : "GET ";
    bytes += request.path;
    bytes += " HTTP/1.1\r\nHost: 127.0.0.1:";
    bytes += std::to_string(port);
    bytes += "\r\nAccept: */*\r\nUser-Agent: load-bench\r\n";
    if (request.post) {
        bytes += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: ";
        bytes += std::to_string(request.form.size());
        bytes += "\r\n";
    }
    bytes += "\r\n";
    if (request.post) bytes += request.form;
    return bytes;
}

// Nanoseconds on the clock of the kernel's receive timestamps.
int64_t Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

double Micros(int64_t nanos) {
    return static_cast<double>(nanos) / 1000.0;
}

struct Client {
    int fd = -1;
    ReplyReader reader;
    // When the request in flight was sent, or its connection begun, and when the last bytes
    // read of its reply reached the socket.
    int64_t sentAt = 0;
    int64_t arrivedAt = 0;
    bool connecting = false;
    bool waiting = false;
};

// One thread's share of the connections, each in its closed loop.
class Driver {
  public:
    Driver(int port, const std::string& bytes, const Request& request, std::atomic<int>& budget,
           int clients)
        : port_(port),
          bytes_(bytes),
          request_(request),
          budget_(budget),
          epollFd_(epoll_create1(EPOLL_CLOEXEC)),
          clients_(static_cast<size_t>(clients)) {}
    ~Driver() {
        for (Client& client : clients_)
            Close(client);
        close(epollFd_);
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    void Run(Clock::time_point end);

    std::vector<double> latencies;
    std::vector<double> readLatencies;
    int errors = 0;

  private:
    bool Open(Client& client);
    void Close(Client& client);
    void SendNext(Client& client);
    bool Send(Client& client);
    void Ready(Client& client);
    void Connected(Client& client);
    void Receive(Client& client);
    ssize_t Read(Client& client);
    void Fail(Client& client);
    void Finish(Client& client);

    const int port_;
    const std::string& bytes_;
    const Request& request_;
    std::atomic<int>& budget_;
    const int epollFd_;
    std::vector<Client> clients_;
    Clock::time_point end_;
    int waiting_ = 0;
    char buffer_[kReadBytes];
};

// Begins a connection; its request goes out once it is up. Connections open as a client's
// first request begins, as a kept-alive client's would: the first latency counts the connect.
bool Driver::Open(Client& client) {
    client.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (client.fd < 0) return false;
    // Without it each request waits for the delayed ACK of the last reply.
    const int on = 1;
    setsockopt(client.fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Each read then says when its last bytes reached the socket, however late this thread
    // comes to read them.
    setsockopt(client.fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(client.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        return false;
    }
    client.connecting = true;
    epoll_event event{};
    event.events = EPOLLOUT;
    event.data.ptr = &client;
    return epoll_ctl(epollFd_, EPOLL_CTL_ADD, client.fd, &event) == 0;
}

void Driver::Close(Client& client) {
    if (client.fd < 0) return;
    close(client.fd);
    client.fd = -1;
    client.connecting = false;
}

void Driver::Run(Clock::time_point end) {
    end_ = end;
    for (Client& client : clients_)
        SendNext(client);
    epoll_event events[kEventsPerWait];
    while (waiting_ > 0) {
        if (Clock::now() > end_ + kReplyGrace) {
            errors += waiting_;
            return;
        }
        const int ready = epoll_wait(epollFd_, events, kEventsPerWait, kWaitMillis);
        for (int i = 0; i < ready; ++i)
            Ready(*static_cast<Client*>(events[i].data.ptr));
    }
}

// The next request of the run, if any is left; a connection that cannot send is opened anew,
// one with nothing left to send is closed.
void Driver::SendNext(Client& client) {
    while (budget_.fetch_sub(1) > 0 && Clock::now() < end_) {
        client.sentAt = Now();
        if (client.fd < 0 ? Open(client) : Send(client)) {
            client.waiting = true;
            ++waiting_;
            return;
        }
        ++errors;
        Close(client);
    }
    // Done: a server that gives each connection a thread gets it back at once.
    Close(client);
}

// A closed loop sends into an empty send buffer: a request always fits.
bool Driver::Send(Client& client) {
    client.reader.Reset();
    return send(client.fd, bytes_.data(), bytes_.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes_.size());
}

void Driver::Ready(Client& client) {
    if (client.connecting) {
        Connected(client);
    } else {
        Receive(client);
    }
}

void Driver::Connected(Client& client) {
    client.connecting = false;
    int error = 0;
    socklen_t length = sizeof error;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.ptr = &client;
    if (getsockopt(client.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0 ||
        epoll_ctl(epollFd_, EPOLL_CTL_MOD, client.fd, &event) != 0 || !Send(client)) {
        Fail(client);
    }
}

void Driver::Receive(Client& client) {
    while (client.fd >= 0) {
        const ssize_t got = Read(client);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        if (got <= 0) return Fail(client);
        size_t consumed = 0;
        const auto state = client.reader.Feed(buffer_, static_cast<size_t>(got), consumed);
        // Bytes past the reply were never asked for.
        if (state == ReplyReader::State::Malformed || !client.waiting ||
            (state == ReplyReader::State::Complete && consumed < static_cast<size_t>(got))) {
            return Fail(client);
        }
        if (state == ReplyReader::State::Complete) return Finish(client);
    }
}

// One read, taking the kernel's time of arrival of its last bytes.
ssize_t Driver::Read(Client& client) {
    iovec part{buffer_, sizeof buffer_};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t got = recvmsg(client.fd, &message, 0);
    client.arrivedAt = 0;
    for (cmsghdr* item = CMSG_FIRSTHDR(&message); got > 0 && item;
         item = CMSG_NXTHDR(&message, item)) {
        if (item->cmsg_level != SOL_SOCKET || item->cmsg_type != SCM_TIMESTAMPNS) continue;
        timespec arrived{};
        std::memcpy(&arrived, CMSG_DATA(item), sizeof arrived);
        client.arrivedAt = arrived.tv_sec * 1'000'000'000LL + arrived.tv_nsec;
    }
    return got;
}

void Driver::Finish(Client& client) {
    const int64_t readAt = Now();
    // Without a timestamp the reading time stands, which can only be later.
    const int64_t arrivedAt = client.arrivedAt ? std::min(client.arrivedAt, readAt) : readAt;
    latencies.push_back(Micros(arrivedAt - client.sentAt));
    readLatencies.push_back(Micros(readAt - client.sentAt));
    const ReplyReader& reply = client.reader;
    const bool sized = request_.expectedBytes ? reply.BodyBytes() == request_.expectedBytes
                                              : reply.BodyBytes() > 0;
    if (reply.Status() != 200 || !sized) ++errors;
    client.waiting = false;
    --waiting_;
    if (!reply.KeepAlive()) Close(client);
    SendNext(client);
}

// The connection broke or sent what was not asked for: the request in flight failed. A
// connection that finished its share may be closed by the server with no loss.
void Driver::Fail(Client& client) {
    Close(client);
    if (!client.waiting) return;
    client.waiting = false;
    --waiting_;
    ++errors;
    SendNext(client);
}

double Percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    const size_t index = std::min(sorted.size() - 1, static_cast<size_t>(fraction * sorted.size()));
    return sorted[index];
}

}  // namespace

LoadResult RunLoad(int port, const Request& request, const LoadSettings& settings) {
    const std::string bytes = RequestBytes(request, port);
    std::atomic<int> budget{settings.requests};
    const int threads = std::min(settings.clients, kDriverThreads);
    std::vector<std::unique_ptr<Driver>> drivers;
    for (int i = 0; i < threads; ++i) {
        const int share = settings.clients / threads + (i < settings.clients % threads ? 1 : 0);
        drivers.push_back(std::make_unique<Driver>(port, bytes, request, budget, share));
    }
    const auto start = Clock::now();
    std::vector<std::thread> running;
    for (auto& driver : drivers)
        running.emplace_back(&Driver::Run, driver.get(), start + settings.timeLimit);
    for (auto& thread : running)
        thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    std::vector<double> read;
    LoadResult result;
    for (const auto& driver : drivers) {
        all.insert(all.end(), driver->latencies.begin(), driver->latencies.end());
        read.insert(read.end(), driver->readLatencies.begin(), driver->readLatencies.end());
        result.errors += driver->errors;
    }
    std::sort(all.begin(), all.end());
    std::sort(read.begin(), read.end());
    result.completed = static_cast<int>(all.size());
    result.requestsPerSecond = all.size() / seconds;
    result.medianMicros = Percentile(all, 0.5);
    result.p99Micros = Percentile(all, 0.99);
    result.p999Micros = Percentile(all, 0.999);
    result.worstMicros = all.empty() ? 0 : all.back();
    result.readP999Micros = Percentile(read, 0.999);
    return result;
}

}  // namespace ProductServerBench
