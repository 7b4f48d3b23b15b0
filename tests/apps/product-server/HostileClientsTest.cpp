// Attacks on the real server binary over loopback: compressed bodies, slow and idle clients,
// too many connections from one address, endless heads. Every loop is bounded; timing is only
// ever a generous upper bound on a wait, never a measurement.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/apps/product-server/RawConnection.h"
#include "tests/apps/product-server/ServerProcess.h"

namespace ProductServerTest {
namespace {

using namespace std::chrono_literals;

// Far above what the server holds (a few MB; more under the sanitizers) and far below what
// an expanded body or a 321 MB head would take.
constexpr size_t kMemoryBound = 100 * 1024 * 1024;

const std::string kRecordForm = "ProjectId=1001&Signature=a9f3c2e1d4b5&Platform=Google";

std::string RecordRequest() {
    return "POST /vrenn/fetchproject.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
           "application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(kRecordForm.size()) + "\r\n\r\n" + kRecordForm;
}

// A whole ordinary request on a fresh connection answers with the project record.
bool RecordIsServed(int port, const char* localAddress = nullptr) {
    RawConnection connection(port, localAddress);
    if (!connection.Send(RecordRequest())) return false;
    const std::string reply = connection.ReadReply();
    return StatusLine(reply) == "HTTP/1.1 200 OK" && reply.find("TestAds") != std::string::npos;
}

// The head of a POST whose body is never sent: the answer can only come from the head.
TEST(HostileClients, BodiesThatMustNotBeReadAreRefusedFromTheHead) {
    ServerProcess server;
    ASSERT_NE(server.Port(), 0);
    struct Case {
        const char* header;
        const char* status;
    };
    const Case cases[] = {
        {"Content-Encoding: br\r\nContent-Length: 421", "HTTP/1.1 415 Unsupported Media Type"},
        {"Content-Encoding: gzip\r\nContent-Length: 421", "HTTP/1.1 415 Unsupported Media Type"},
        {"Content-Encoding: deflate, br\r\nContent-Length: 8",
         "HTTP/1.1 415 Unsupported Media Type"},
        {"Content-Length: 536870912", "HTTP/1.1 413 Payload Too Large"},
        {"Transfer-Encoding: chunked", "HTTP/1.1 411 Length Required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // Eight at once, as the attack sent them.
        std::vector<std::unique_ptr<RawConnection>> clients;
        for (int i = 0; i < 8; ++i) {
            clients.push_back(std::make_unique<RawConnection>(server.Port()));
            ASSERT_TRUE(clients.back()->Send(std::string("POST /vrenn/fetchproject.php HTTP/1.1\r\n"
                                                         "Host: 127.0.0.1\r\n") +
                                             c.header + "\r\n\r\n"));
        }
        for (auto& client : clients)
            EXPECT_EQ(StatusLine(client->ReadReply()), c.status);
    }
    EXPECT_LT(server.ResidentBytes(), kMemoryBound);
    EXPECT_TRUE(RecordIsServed(server.Port()));
}

TEST(HostileClients, SlowClientsDoNotHoldUpOthers) {
    // Deadlines far away, so that the slow clients are certain to hold their connections for
    // the whole test: what is tested is that holding them takes nothing from anyone else.
    ServerProcess server(false, {"--head-timeout", "600", "--keep-alive", "600"});
    ASSERT_NE(server.Port(), 0);
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 50; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(slow.back()->Send("POST /vrenn/fetchproject.php HTTP/1.1\r\nHost: x\r\n"));
    }
    // The kits' own client waits this long; the old server kept it waiting for ever.
    httplib::Client client("127.0.0.1", server.Port());
    client.set_keep_alive(true);
    client.set_connection_timeout(3);
    client.set_read_timeout(3);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        auto result = client.Post("/vrenn/fetchproject.php", kRecordForm,
                                  "application/x-www-form-urlencoded");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        // Each slow client sends one more line of its head, as the attack did once a second.
        for (auto& connection : slow)
            ASSERT_TRUE(connection->Send("X-Slow: " + std::to_string(round) + "\r\n"));
    }
    // Every slow client still holds its connection: it was served alongside them.
    for (auto& connection : slow)
        EXPECT_FALSE(connection->ClosedByServer(0ms));
    EXPECT_TRUE(RecordIsServed(server.Port()));
}

// Each client keeps every single read quick, so only a deadline on the whole phase ends it.
TEST(HostileClients, DeadlinesEndTrickledAndIdleConnections) {
    ServerProcess server(false,
                         {"--head-timeout", "1", "--body-timeout", "1", "--keep-alive", "1"});
    ASSERT_NE(server.Port(), 0);
    // At most 90 pieces 100 ms apart: 9 s against deadlines of 1 s.
    const auto trickle = [&](const std::string& start, const std::string& piece) {
        RawConnection connection(server.Port());
        if (!connection.Send(start)) return true;
        for (int i = 0; i < 90; ++i) {
            if (connection.ClosedByServer(100ms) || !connection.Send(piece)) return true;
        }
        return false;
    };
    EXPECT_TRUE(trickle("POST /vrenn/fetchproject.php HTTP/1.1\r\n", "X: y\r\n"))
        << "a head sent one line at a time";
    EXPECT_TRUE(
        trickle("POST /vrenn/fetchproject.php HTTP/1.1\r\nContent-Length: 8000\r\n\r\n", "P"))
        << "a body sent one byte at a time";

    RawConnection silent(server.Port());
    EXPECT_TRUE(silent.ClosedByServer(10s)) << "a connection that never sends";
    RawConnection idle(server.Port());
    ASSERT_TRUE(idle.Send(RecordRequest()));
    EXPECT_EQ(StatusLine(idle.ReadReply()), "HTTP/1.1 200 OK");
    EXPECT_TRUE(idle.ClosedByServer(10s)) << "an idle kept-alive connection";
    EXPECT_TRUE(RecordIsServed(server.Port()));
}

TEST(HostileClients, ConnectionsBeyondThePerAddressLimitAreRefused) {
    ServerProcess server(false, {"--max-connections-per-address", "4", "--head-timeout", "600",
                                 "--keep-alive", "600"});
    ASSERT_NE(server.Port(), 0);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(held.back()->Send(RecordRequest()));
        ASSERT_EQ(StatusLine(held.back()->ReadReply()), "HTTP/1.1 200 OK");
    }
    RawConnection fifth(server.Port());
    EXPECT_EQ(StatusLine(fifth.ReadReply()), "HTTP/1.1 503 Service Unavailable");
    EXPECT_TRUE(RecordIsServed(server.Port(), "127.0.0.2")) << "another address is served";

    // A freed place is taken again once the server has seen the connection end.
    held.pop_back();
    bool servedAgain = false;
    for (int attempt = 0; attempt < 100 && !servedAgain; ++attempt) {
        servedAgain = RecordIsServed(server.Port());
        if (!servedAgain) std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(servedAgain);
}

std::string HeadWithLines(int lines) {
    std::string head = "GET /getconfig/pubvendors HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int i = 1; i < lines; ++i)
        head += "X-" + std::to_string(i) + ": y\r\n";
    return head + "\r\n";
}

TEST(HostileClients, OversizedHeadsAreRefused) {
    ServerProcess server;
    ASSERT_NE(server.Port(), 0);
    struct Case {
        const char* name;
        std::string head;
        const char* status;
    };
    const Case cases[] = {
        {"100 header lines", HeadWithLines(100), "HTTP/1.1 200 OK"},
        {"101 header lines", HeadWithLines(101), "HTTP/1.1 431 Request Header Fields Too Large"},
        {"a 70 kB header line",
         "GET /getconfig/pubvendors HTTP/1.1\r\nX: " + std::string(70 * 1024, 'a') + "\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"40,000 header lines", HeadWithLines(40000),
         "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(server.Port());
        // Sent alongside the read: the refusal comes long before the head ends.
        std::thread sender([&] { connection.Send(c.head); });
        EXPECT_EQ(StatusLine(connection.ReadReply()), c.status);
        sender.join();
    }
    EXPECT_LT(server.ResidentBytes(), kMemoryBound);
    EXPECT_TRUE(RecordIsServed(server.Port()));
}

}  // namespace
}  // namespace ProductServerTest
