// The floor the load benchmark compares against: cpp-httplib with the same settings as the
// product server (TCP_NODELAY, keep-alive, thread pool) answering fixed bodies of the same
// sizes, with no parsing, store or file access.
#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <string>
#include <thread>

int main() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const std::string record =
        R"({"TestAds":true,"ShowAds":true,"ShowCrossPromo":true,"EnableLog":true,)"
        R"("CampaignType":0,"CampaignOverride":0})";
    const std::string file(100 * 1024, 'x');
    httplib::Server server;
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000);
    server.set_keep_alive_timeout(2);
    server.Post("/record", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(record, "application/json; charset=utf-8");
    });
    server.Get("/file", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(file, "application/octet-stream");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port < 0) return 1;
    std::printf("bare-http: listening on http://127.0.0.1:%d/\n", port);
    std::fflush(stdout);
    std::thread watcher([&] {
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    });
    server.listen_after_bind();
    watcher.join();
    return 0;
}
