/*
 * Runs an accepting loop and a pool of epoll workers around one listening socket. The constructor
 * prepares the epoll sets, Bind must succeed before Run, and Run uses the calling thread as the
 * acceptor until Stop. Admit counts a new socket, gives it to the registry and adds it to one
 * worker's set; from then on that worker serves and drops it, while the accepting thread only
 * shuts it down when it is overdue. The eventfd written by Stop wakes both kinds of loop.
 */
#include "apps/product-server/http/EventServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "apps/product-server/http/Response.h"

namespace ProductServer::Http {
namespace {

// How often the accepting thread looks for connections past their deadline: deadlines are
// seconds long, so a tenth of a second late is no matter.
constexpr int kSweepMillis = 100;
// Connections taken per wake-up of the accepting thread before it sweeps again.
constexpr int kAcceptsPerTurn = 64;
// Ready connections taken from the epoll set per wait.
constexpr int kEventsPerWait = 64;
// Descriptors kept free for the database, the files served and the log.
constexpr size_t kSpareDescriptors = 64;

int DefaultWorkers(int asked) {
    if (asked > 0) return asked;
    // hardware_concurrency may return 0 when the count is unknown, and the floor of four covers
    // that too: two cores give 4 workers, sixteen give 16.
    return static_cast<int>(std::max(4u, std::thread::hardware_concurrency()));
}

// Every connection is a descriptor: take all the system allows, and admit no more than that.
RegistryLimits WithinDescriptorLimit(RegistryLimits limits) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return limits;
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        // Read again because setrlimit may fail: the limit really in force is the one to plan
        // with.
        getrlimit(RLIMIT_NOFILE, &files);
    }
    // With 1024 descriptors, 1024 - 64 = 960 replaces a maxTotal of 1000; with 4096 the 1000
    // stays. At 64 or fewer, one connection is still admitted.
    if (files.rlim_cur != RLIM_INFINITY) {
        const size_t usable =
            files.rlim_cur > kSpareDescriptors ? files.rlim_cur - kSpareDescriptors : 1;
        limits.maxTotal = std::min(limits.maxTotal, usable);
    }
    return limits;
}

// Any family but IPv4 and IPv6 gives "?", as does the zeroed address left by a failed getpeername;
// such clients then share one count in the registry.
std::string AddressText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = "?";
    if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text,
                  sizeof text);
    } else if (address.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
                  sizeof text);
    }
    return text;
}

int ListenOn(const addrinfo& candidate) {
    const int fd = socket(candidate.ai_family, candidate.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          candidate.ai_protocol);
    if (fd < 0) return -1;
    const int on = 1;
    // Lets a restarted server bind its port again while connections of the previous run are still
    // in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd, candidate.ai_addr, candidate.ai_addrlen) == 0 && listen(fd, SOMAXCONN) == 0) {
        return fd;
    }
    close(fd);
    return -1;
}

// Asks the socket itself, because with port 0 the system has picked the number.
int BoundPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
}

}  // namespace

EventServer::EventServer(EventServerSettings settings, Handler handler, ReplyLog log)
    : settings_(std::move(settings)),
      handler_(std::move(handler)),
      log_(std::move(log)),
      workers_(DefaultWorkers(settings_.workers)),
      registry_(WithinDescriptorLimit(settings_.registry)),
      wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    // A failed eventfd or epoll_create1 is not reported here: it leaves a negative descriptor,
    // which Run checks before it starts a thread.
    for (int i = 0; i < workers_; ++i) {
        auto worker = std::make_unique<Worker>();
        worker->epollFd = epoll_create1(EPOLL_CLOEXEC);
        // Level-triggered and never read: once written, it wakes every worker for good.
        epoll_event wake{};
        wake.events = EPOLLIN;
        // The null pointer marks the wake event; every other entry in the set carries its
        // Connection.
        wake.data.ptr = nullptr;
        epoll_ctl(worker->epollFd, EPOLL_CTL_ADD, wakeFd_, &wake);
        pool_.push_back(std::move(worker));
    }
}

EventServer::~EventServer() {
    registry_.Clear();
    if (listenFd_ >= 0) close(listenFd_);
    for (const auto& worker : pool_)
        close(worker->epollFd);
    close(wakeFd_);
}

int EventServer::Bind(const std::string& address, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return -1;
    }
    // A name can resolve to several addresses. They are tried in order and the first that can be
    // bound and listened on ends the loop, so there is one listening socket.
    for (const addrinfo* candidate = found; candidate && listenFd_ < 0;
         candidate = candidate->ai_next) {
        listenFd_ = ListenOn(*candidate);
    }
    freeaddrinfo(found);
    return listenFd_ < 0 ? -1 : BoundPort(listenFd_);
}

bool EventServer::Run() {
    if (listenFd_ < 0 || wakeFd_ < 0) return false;
    for (const auto& worker : pool_) {
        if (worker->epollFd < 0) return false;
    }
    std::vector<std::thread> threads;
    for (int worker = 0; worker < workers_; ++worker)
        threads.emplace_back(&EventServer::Work, this, worker);
    Accept();
    for (auto& thread : threads)
        thread.join();
    // Only after the joins: until then a worker may still be serving a connection that this would
    // free.
    registry_.Clear();
    return true;
}

void EventServer::Stop() {
    // Set before the write, so that the accepting thread finds the flag when the eventfd wakes it.
    // Neither the flag nor the eventfd is reset, so a Run that begins after Stop ends at once.
    stopping_ = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t wrote = write(wakeFd_, &one, sizeof one);
}

void EventServer::Work(int index) {
    Worker& worker = *pool_[static_cast<size_t>(index)];
    epoll_event events[kEventsPerWait];
    while (true) {
        const int ready = epoll_wait(worker.epollFd, events, kEventsPerWait, -1);
        // An interrupted wait returns -1 too, but then the loop below runs zero times and the wait
        // starts again.
        if (ready < 0 && errno != EINTR) return;
        // Each connection appears once per batch and only its own event may drop it.
        for (int i = 0; i < ready; ++i) {
            auto* connection = static_cast<Connection*>(events[i].data.ptr);
            // The wake event: the worker leaves at once, even with events left in the batch. Run
            // clears the remaining connections after the join.
            if (!connection) return;
            const Connection::Wait wait = connection->Serve(index);
            if (wait == Connection::Wait::Close) {
                Drop(worker, connection);
            } else {
                Rearm(worker, connection, wait);
            }
        }
    }
}

// Connections wait for reading unless an answer is stuck in a full send buffer; the epoll
// set only changes when that changes.
void EventServer::Rearm(Worker& worker, Connection* connection, Connection::Wait wait) {
    const bool forWrite = wait == Connection::Wait::Write;
    // Admit registers a connection for reading, which matches the flag's initial false, so a
    // request answered without waiting costs no epoll_ctl call.
    if (connection->WaitsForWrite() == forWrite) return;
    connection->SetWaitsForWrite(forWrite);
    epoll_event event{};
    event.events = forWrite ? EPOLLOUT : EPOLLIN | EPOLLRDHUP;
    event.data.ptr = connection;
    if (epoll_ctl(worker.epollFd, EPOLL_CTL_MOD, connection->Fd(), &event) != 0) {
        Drop(worker, connection);
    }
}

void EventServer::Drop(Worker& worker, Connection* connection) {
    // Taken out of the set while the connection still exists, because Remove destroys it and its
    // descriptor number may then be reused.
    epoll_ctl(worker.epollFd, EPOLL_CTL_DEL, connection->Fd(), nullptr);
    registry_.Remove(connection);
    --worker.connections;
}

// Workers may lower their counts during the scan, so the choice is approximate, which is enough
// for balancing. On a tie the earlier worker wins: counts 3, 1, 1 give the second.
EventServer::Worker& EventServer::LeastLoaded() {
    Worker* least = pool_.front().get();
    for (const auto& worker : pool_) {
        if (worker->connections < least->connections) least = worker.get();
    }
    return *least;
}

// The accepting thread: new connections, and the deadlines of all of them.
void EventServer::Accept() {
    auto lastSweep = Clock::now();
    while (!stopping_) {
        pollfd ready[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        // The timeout keeps the sweeps going when no client arrives. If poll fails, revents stay 0
        // and nothing is accepted in this turn.
        poll(ready, 2, kSweepMillis);
        if (stopping_) return;
        // Clients beyond the limit stay in the listen queue, and the next poll returns at once for
        // them.
        for (int i = 0; (ready[0].revents & POLLIN) && i < kAcceptsPerTurn; ++i) {
            const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) break;
            Admit(fd);
        }
        const auto now = Clock::now();
        if (now - lastSweep >= std::chrono::milliseconds(kSweepMillis)) {
            registry_.CutOverdue(now);
            lastSweep = now;
        }
    }
}

void EventServer::Admit(int fd) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length);
    std::string address = AddressText(peer);
    if (!registry_.Reserve(address)) {
        const Reply refusal{503, "Too many connections"};
        const std::string bytes = ResponseHead(refusal, 0) + refusal.body;
        // Sent once without waiting, since a slow client must not hold up the accepting thread.
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE.
        [[maybe_unused]] const ssize_t sent =
            send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        close(fd);
        if (log_) log_(Request{"-", "-", {}, address}, refusal);
        return;
    }
    // Without it every answer on a kept-alive connection waits for the peer's delayed ACK.
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    Connection* connection = registry_.Add(
        std::make_unique<Connection>(fd, std::move(address), settings_.connection, handler_, log_));
    Worker& worker = LeastLoaded();
    // Counted before epoll_ctl, because the worker may serve and drop the connection as soon as it
    // is in the set. For the same reason the connection is not touched here after a successful
    // add.
    ++worker.connections;
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.ptr = connection;
    if (epoll_ctl(worker.epollFd, EPOLL_CTL_ADD, fd, &event) != 0) {
        // The worker never saw this connection, so it is still this thread's to remove.
        registry_.Remove(connection);
        --worker.connections;
    }
}

}  // namespace ProductServer::Http
