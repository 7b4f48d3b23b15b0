#pragma once
// A real HTTP server on loopback for network tests, running on its own thread.
//
// Handlers that must hold their reply (to show the game loop keeps going meanwhile) wait on
// Gate(): it opens when the test calls Open() or when the server stops, so a held handler
// never keeps the test from ending.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace EngineTest {

class TestServer {
  public:
    // Plain HTTP, or the server given (an httplib::SSLServer for HTTPS tests).
    explicit TestServer(std::unique_ptr<httplib::Server> server = nullptr, bool https = false)
        : server_(server ? std::move(server) : std::make_unique<httplib::Server>()),
          scheme_(https ? "https" : "http") {
        server_->set_tcp_nodelay(true);
    }
    ~TestServer() { Stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    httplib::Server& Routes() { return *server_; }

    // Binds a free port and starts serving; routes must be set before. Returns once the
    // server runs, since httplib's stop() does nothing to a server that has not started yet.
    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        OpenGate();
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Blocks a handler until the gate opens or `limit` passes; true when it was opened.
    bool WaitAtGate(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return opened_.wait_for(lock, limit, [this] { return gateOpen_; });
    }
    void OpenGate() {
        {
            std::lock_guard lock(mutex_);
            gateOpen_ = true;
        }
        opened_.notify_all();
    }

  private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable opened_;
    bool gateOpen_ = false;
};

}  // namespace EngineTest
