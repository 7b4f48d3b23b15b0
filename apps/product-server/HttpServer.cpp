#include "apps/product-server/HttpServer.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <mutex>
#include <thread>

#include "apps/product-server/CreativeFiles.h"
#include "apps/product-server/Endpoints.h"
#include "apps/product-server/FormBody.h"
#include "apps/product-server/RequestChecks.h"
#include "apps/product-server/StorePool.h"

namespace ProductServer {
namespace {

constexpr const char* kFilesPrefix = "/zelvoads/ads/";
constexpr const char* kRegionPath = "/getconfig/pubvendors";

// Clients reuse their connection for many requests (the load test does, libcurl does); the
// short idle time bounds how long a shutdown waits for an idle kept-alive connection.
constexpr size_t kKeepAliveRequests = 1000;
constexpr time_t kKeepAliveSeconds = 2;

std::mutex logMutex;

void LogLine(const std::string& line) {
    std::lock_guard lock(logMutex);
    std::fprintf(stderr, "product-server: %s\n", line.c_str());
}

// Request paths are the client's bytes: control characters are shown as '?', so that a path
// cannot forge a line of its own.
std::string Printable(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return text;
}

// One line per request. The path only: bodies carry signatures and never reach the log.
void LogRequest(const httplib::Request& request, const httplib::Response& response) {
    LogLine(request.remote_addr + " " + Printable(request.method) + " " + Printable(request.path) +
            " " + std::to_string(response.status) + " " + std::to_string(response.body.size()));
}

void Send(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType.c_str());
}

std::string DeriveBaseUrl(const std::string& address, int port) {
    const bool ipv6 = address.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(port) + "/";
}

}  // namespace

HttpServer::HttpServer(ServeOptions options)
    : options_(std::move(options)),
      stores_(std::make_unique<StorePool>(options_.dbPath)),
      server_(std::make_unique<httplib::Server>()) {
    InstallLimits();
    InstallRoutes();
}

HttpServer::~HttpServer() = default;

void HttpServer::InstallLimits() {
    // Without it every answer on a kept-alive connection waits for the peer's delayed ACK.
    server_->set_tcp_nodelay(true);
    server_->set_payload_max_length(options_.maxBodyBytes);
    server_->set_keep_alive_max_count(kKeepAliveRequests);
    server_->set_keep_alive_timeout(kKeepAliveSeconds);
    if (options_.threads > 0) {
        const auto threads = static_cast<size_t>(options_.threads);
        server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    }
    if (options_.logRequests) server_->set_logger(LogRequest);
    server_->set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr ep) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& failure) {
                what = failure.what();
            } catch (...) {
            }
            LogLine("error in " + Printable(request.method) + " " + Printable(request.path) + ": " +
                    what);
            Send(response, Reply{500, "Internal server error"});
        });
    server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.status == 413) Send(response, Reply{413, "Request body too large"});
    });
}

void HttpServer::InstallRoutes() {
    server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string_view path = request.path;
        for (const auto& route : FormRoutes()) {
            if (!path.starts_with('/') || route.path != path.substr(1)) continue;
            const auto form = ParseFormBody(request.body);
            if (form.error != FormError::None) {
                Send(response, Reply{400, std::string(Sentences::kInvalidRequest) + ": " +
                                              DescribeFormError(form.error)});
                return;
            }
            auto store = stores_->Acquire();
            Send(response, route.handler(*store, form.fields, ServerInfo{baseUrl_}));
            return;
        }
        Send(response, Reply{404, "Not found"});
    });
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string_view path = request.path;
        if (path.starts_with(kFilesPrefix)) {
            Send(response, ServeCreativeFile(options_.filesDir,
                                             path.substr(std::string_view(kFilesPrefix).size())));
        } else if (path == kRegionPath) {
            auto store = stores_->Acquire();
            Send(response, FetchRegion(*store));
        } else {
            Send(response, Reply{404, "Not found"});
        }
    });
}

int HttpServer::Bind() {
    // Opening one connection now reports a missing or unreadable database before serving.
    try {
        auto store = stores_->Acquire();
        store->Setting("region.in_eea");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "product-server: %s\n", failure.what());
        return -1;
    }
    const int port =
        options_.port == 0
            ? server_->bind_to_any_port(options_.address)
            : (server_->bind_to_port(options_.address, options_.port) ? options_.port : -1);
    if (port < 0) {
        std::fprintf(stderr, "product-server: cannot listen on %s:%d\n", options_.address.c_str(),
                     options_.port);
        return -1;
    }
    baseUrl_ = options_.baseUrl.empty() ? DeriveBaseUrl(options_.address, port) : options_.baseUrl;
    return port;
}

bool HttpServer::Run() {
    return server_->listen_after_bind();
}

void HttpServer::Stop() {
    server_->stop();
}

int RunServe(const ServeOptions& options) {
    // Signals are blocked in every thread and taken by one watcher, which may then call into
    // the server safely (a signal handler may not).
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    HttpServer server(options);
    const int port = server.Bind();
    if (port < 0) return 1;
    std::printf("product-server: listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);

    std::thread watcher([&server, &signals] {
        int received = 0;
        sigwait(&signals, &received);
        if (received != SIGUSR1) std::fprintf(stderr, "product-server: shutting down\n");
        server.Stop();
    });
    const bool served = server.Run();
    // Wakes the watcher when serving ended for another reason than a signal.
    pthread_kill(watcher.native_handle(), SIGUSR1);
    watcher.join();
    return served ? 0 : 1;
}

}  // namespace ProductServer
