#include "apps/product-server/HttpServer.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <mutex>
#include <thread>

#include "apps/product-server/AnalyticsCollector.h"
#include "apps/product-server/CreativeFiles.h"
#include "apps/product-server/Endpoints.h"
#include "apps/product-server/FormBody.h"
#include "apps/product-server/RequestChecks.h"
#include "apps/product-server/Schema.h"
#include "apps/product-server/Sqlite.h"
#include "apps/product-server/Store.h"
#include "apps/product-server/http/EventServer.h"

namespace ProductServer {
namespace {

constexpr const char* kFilesPrefix = "/zelvoads/ads/";
constexpr const char* kRegionPath = "/getconfig/pubvendors";
constexpr const char* kCollectPath = "/analytics/collect.php";

std::mutex logMutex;

void LogLine(const std::string& line) {
    std::lock_guard lock(logMutex);
    std::fprintf(stderr, "product-server: %s\n", line.c_str());
}

// Request paths are the client's bytes: control characters are shown as '?', so that a path
// cannot forge a line of its own.
std::string Printable(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return shown;
}

// One line per request. The path only: bodies carry signatures and never reach the log.
void LogRequest(const Http::Request& request, const Reply& reply) {
    LogLine(std::string(request.remoteAddress) + " " + Printable(request.method) + " " +
            Printable(request.path) + " " + std::to_string(reply.status) + " " +
            std::to_string(reply.body.size()));
}

std::string DeriveBaseUrl(const std::string& address, int port) {
    const bool ipv6 = address.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(port) + "/";
}

Http::EventServerSettings SettingsFrom(const ServeOptions& options) {
    Http::EventServerSettings settings;
    settings.connection.head.maxBodyBytes = options.maxBodyBytes;
    settings.connection.headTimeout = std::chrono::seconds(options.headTimeoutSeconds);
    settings.connection.bodyTimeout = std::chrono::seconds(options.bodyTimeoutSeconds);
    settings.connection.keepAliveTimeout = std::chrono::seconds(options.keepAliveSeconds);
    settings.registry.maxPerAddress = static_cast<size_t>(options.maxConnectionsPerAddress);
    settings.workers = options.threads;
    return settings;
}

}  // namespace

HttpServer::HttpServer(ServeOptions options) : options_(std::move(options)) {
    Http::ReplyLog log;
    if (options_.logRequests) log = LogRequest;
    server_ = std::make_unique<Http::EventServer>(
        SettingsFrom(options_),
        [this](const Http::Request& request, int worker) { return Route(request, worker); },
        std::move(log));
    stores_.resize(static_cast<size_t>(server_->Workers()));
}

HttpServer::~HttpServer() = default;

Store& HttpServer::StoreOf(int worker) {
    auto& store = stores_[static_cast<size_t>(worker)];
    if (!store) store = std::make_unique<Store>(options_.dbPath);
    return *store;
}

Reply HttpServer::Route(const Http::Request& request, int worker) {
    const std::string_view path = request.path;
    try {
        if (request.method != "POST" && path.starts_with(kFilesPrefix)) {
            return ServeCreativeFile(options_.filesDir,
                                     path.substr(std::string_view(kFilesPrefix).size()));
        }
        Store& store = StoreOf(worker);
        // The one writing route, which takes its own write transaction.
        if (request.method == "POST" && path == kCollectPath)
            return CollectAnalytics(store, request.body);
        const ReadTransaction read = store.Read();
        return request.method == "POST" ? Post(request, store) : Get(store, path);
    } catch (const std::exception& failure) {
        LogLine("error in " + Printable(request.method) + " " + Printable(request.path) + ": " +
                failure.what());
        return Reply{500, "Internal server error"};
    }
}

Reply HttpServer::Post(const Http::Request& request, Store& store) {
    const std::string_view path = request.path;
    for (const auto& route : FormRoutes()) {
        if (!path.starts_with('/') || route.path != path.substr(1)) continue;
        const auto form = ParseFormBody(request.body);
        if (form.error != FormError::None) {
            return Reply{400, std::string(Sentences::kInvalidRequest) + ": " +
                                  DescribeFormError(form.error)};
        }
        return route.handler(store, form.fields, ServerInfo{baseUrl_});
    }
    return Reply{404, "Not found"};
}

Reply HttpServer::Get(Store& store, std::string_view path) {
    if (path == kRegionPath) return FetchRegion(store);
    return Reply{404, "Not found"};
}

int HttpServer::Bind() {
    // Opening one connection now reports a missing or unreadable database before serving. A
    // database made by an older build lacks the newer tables (the analytics collector's), so
    // the schema, which only adds what is missing, is applied first.
    try {
        Database db(options_.dbPath, Database::Mode::OpenExisting);
        CreateSchema(db);
        Store(options_.dbPath).Setting("region.in_eea");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "product-server: %s\n", failure.what());
        return -1;
    }
    const int port = server_->Bind(options_.address, options_.port);
    if (port < 0) {
        std::fprintf(stderr, "product-server: cannot listen on %s:%d\n", options_.address.c_str(),
                     options_.port);
        return -1;
    }
    baseUrl_ = options_.baseUrl.empty() ? DeriveBaseUrl(options_.address, port) : options_.baseUrl;
    return port;
}

bool HttpServer::Run() {
    return server_->Run();
}

void HttpServer::Stop() {
    server_->Stop();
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
