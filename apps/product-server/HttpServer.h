// The HTTP face of the product server: routes, limits, request log and shutdown.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/product-server/Reply.h"
#include "apps/product-server/http/Request.h"

namespace ProductServer {

namespace Http {
class EventServer;
}
class Store;

struct ServeOptions {
    std::string dbPath;
    std::filesystem::path filesDir;
    // Loopback unless asked otherwise: this is a development server.
    std::string address = "127.0.0.1";
    // 0 picks a free port.
    int port = 0;
    // Request bodies above this are refused with 413; the kits' largest form is well under 1 kB.
    size_t maxBodyBytes = 8 * 1024;
    // Worker threads; 0 picks one per core, at least four.
    int threads = 0;
    // A request's head must arrive within headTimeout of the connection's opening (or of its
    // first byte on a kept-alive connection), its body within bodyTimeout of the head.
    int headTimeoutSeconds = 10;
    int bodyTimeoutSeconds = 10;
    // Idle kept-alive connections are closed after this.
    int keepAliveSeconds = 2;
    // Connections beyond this from one client address are refused with 503.
    int maxConnectionsPerAddress = 128;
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
    Reply Route(const Http::Request& request, int worker);
    Reply Post(const Http::Request& request, Store& store);
    Reply Get(Store& store, std::string_view path);
    Store& StoreOf(int worker);

    ServeOptions options_;
    std::string baseUrl_;
    std::unique_ptr<Http::EventServer> server_;
    // One database connection per worker, opened on its first request: a worker answers one
    // request at a time, so its connection and prepared statements need no lock.
    std::vector<std::unique_ptr<Store>> stores_;
};

// The "serve" command: binds, prints the listening line, serves until SIGINT or SIGTERM.
int RunServe(const ServeOptions& options);

}  // namespace ProductServer
