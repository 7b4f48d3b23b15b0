/*
 * Wraps one blocking TCP socket and uses poll to bound each wait for incoming data. A descriptor
 * of -1 stands for a connection that was never made, and sending and reading then fail at once.
 * Replies are cut out of a buffer that outlives the call, so surplus bytes serve the next
 * ReadReply. ClosedByServer reads past that buffer and throws away what it receives, so replies
 * that matter must be read before it is called.
 */
#include "tests/apps/product-server/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace ProductServerTest {

RawConnection::RawConnection(int port, const char* localAddress) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port is still 0 at this point, which lets the system pick a free local one. The same
    // structure is then refilled with the server's address, so the bind has to come first.
    if (localAddress) {
        inet_pton(AF_INET, localAddress, &address.sin_addr);
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd_);
            fd_ = -1;
            return;
        }
    }
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) close(fd_);
}

bool RawConnection::Send(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
        // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE
        // and end the whole test program. One call may take only part of the bytes, hence the
        // loop.
        const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return fd_ >= 0;
}

bool RawConnection::ReadMore(std::chrono::milliseconds wait) {
    pollfd ready{fd_, POLLIN, 0};
    if (fd_ < 0 || poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return false;
    char buffer[16 * 1024];
    const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
    // Zero is an orderly end and a negative value an error such as a reset; callers treat both as
    // the end.
    if (got <= 0) return false;
    received_.append(buffer, static_cast<size_t>(got));
    return true;
}

std::string RawConnection::ReadReply(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        const size_t headEnd = received_.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            const size_t length = received_.find("Content-Length: ");
            // The length counts only if it stands before the blank line, so the same words in a
            // body are ignored; a failed search gives npos, which is never smaller. The 16 skips
            // "Content-Length: ". With the head ending at 60 and a length of 14, the reply is 60 +
            // 4 + 14 = 78 bytes.
            const size_t body =
                length < headEnd ? std::strtoul(received_.c_str() + length + 16, nullptr, 10) : 0;
            if (received_.size() >= headEnd + 4 + body) {
                std::string reply = received_.substr(0, headEnd + 4 + body);
                received_.erase(0, reply.size());
                return reply;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Each read gets only the time left until the one deadline, so a server that trickles
        // bytes cannot stretch the wait.
        if (left.count() <= 0 || !ReadMore(left)) break;
    }
    std::string partial;
    // The swap empties the buffer too, so an incomplete reply is not put in front of the next one.
    partial.swap(received_);
    return partial;
}

bool RawConnection::ClosedByServer(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd_, POLLIN, 0};
        if (fd_ < 0) return true;
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        // Data still under way is read and dropped, because the end of the connection only shows
        // after it. An error counts as closed as well.
        if (recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
    }
}

std::string StatusLine(const std::string& response) {
    // Without a line end the search gives npos and the whole text is returned, so an empty reply
    // gives an empty status line.
    return response.substr(0, response.find("\r\n"));
}

}  // namespace ProductServerTest
