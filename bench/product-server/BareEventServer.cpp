// The second floor of the load benchmark: the product server's own HTTP layer answering the
// same fixed bodies as the bare cpp-httplib server, with no parsing, store or file access. The
// product server over this floor is what its routes, forms and database cost.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <string>
#include <thread>

#include "apps/product-server/http/EventServer.h"

int main() {
    using namespace ProductServer;
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    const Reply record =
        JsonReply(R"({"TestAds":true,"ShowAds":true,"ShowCrossPromo":true,"EnableLog":true,)"
                  R"("CampaignType":0,"CampaignOverride":0})");
    const Reply file{200, std::string(100 * 1024, 'x'), "application/octet-stream"};
    Http::EventServer server(
        {},
        [&](const Http::Request& request, int) { return request.path == "/file" ? file : record; },
        {});
    const int port = server.Bind("127.0.0.1", 0);
    if (port < 0) return 1;
    std::printf("bare-event: listening on http://127.0.0.1:%d/\n", port);
    std::fflush(stdout);
    std::thread watcher([&] {
        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
    });
    server.Run();
    watcher.join();
    return 0;
}
