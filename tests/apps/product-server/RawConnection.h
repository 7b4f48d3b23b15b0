// A plain TCP client for tests that speak HTTP byte for byte: partial heads, trickled bodies,
// requests no HTTP library would send. Every wait is bounded.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace ProductServerTest {

class RawConnection {
  public:
    // Connects to the loopback port, from localAddress when given ("127.0.0.2").
    explicit RawConnection(int port, const char* localAddress = nullptr);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // False when not all bytes could be sent (the server closed or reset the connection).
    bool Send(std::string_view bytes);
    // One response: its head and as many body bytes as its Content-Length announces; less when
    // the connection ends or nothing arrives within the wait.
    std::string ReadReply(std::chrono::milliseconds wait = std::chrono::seconds(10));
    // True once the server has closed the connection: waits at most `wait` for its end.
    bool ClosedByServer(std::chrono::milliseconds wait);

  private:
    // Appends what arrives within the wait; false at the connection's end or after the wait.
    bool ReadMore(std::chrono::milliseconds wait);

    int fd_ = -1;
    std::string received_;
};

// The status line of a response text.
std::string StatusLine(const std::string& response);

}  // namespace ProductServerTest
