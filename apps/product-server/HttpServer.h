// The HTTP face of the product server: routes, limits, request log and shutdown.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace ProductServer {

class StorePool;

struct ServeOptions {
    std::string dbPath;
    std::filesystem::path filesDir;
    // Loopback unless asked otherwise: this is a development server.
    std::string address = "127.0.0.1";
    // 0 picks a free port.
    int port = 0;
    // Request bodies above this are refused with 413; the kits' largest form is well under 1 kB.
    size_t maxBodyBytes = 8 * 1024;
    // Worker threads; 0 keeps the HTTP library's default (one per core, at least eight).
    int threads = 0;
    // Address announced to clients that ask for this server's base; empty derives it from the
    // bound address and port.
    std::string baseUrl;
    bool logRequests = true;
};

class HttpServer {
  public:
    explicit HttpServer(ServeOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the socket; returns the port, or -1 after logging why not.
    int Bind();
    // Serves until Stop(); returns false when serving failed.
    bool Run();
    // Safe from any thread.
    void Stop();

    const std::string& BaseUrl() const { return baseUrl_; }

  private:
    void InstallRoutes();
    void InstallLimits();

    ServeOptions options_;
    std::string baseUrl_;
    std::unique_ptr<StorePool> stores_;
    std::unique_ptr<httplib::Server> server_;
};

// The "serve" command: binds, prints the listening line, serves until SIGINT or SIGTERM.
int RunServe(const ServeOptions& options);

}  // namespace ProductServer
