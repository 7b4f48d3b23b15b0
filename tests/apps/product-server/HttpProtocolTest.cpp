// The parts of HTTP/1.1 that clients lean on, spoken byte for byte to the real binary.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/apps/product-server/RawConnection.h"
#include "tests/apps/product-server/ServerProcess.h"

namespace ProductServerTest {
namespace {

using namespace std::chrono_literals;

const std::string kForm = "ProjectId=1001&Signature=a9f3c2e1d4b5&Platform=Google";

// Each line in extraHeaders must bring its own line end, because the "\r\n" added after it is the
// blank line that closes the head. With no extra headers that blank line directly follows
// Content-Length.
std::string Post(const std::string& extraHeaders, const std::string& body) {
    return "POST /vrenn/fetchproject.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

class HttpProtocol : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so every test here talks to a server process
    // of its own and leaves no connections behind for the next.
    ServerProcess server;
};

TEST_F(HttpProtocol, RequestsSentTogetherAreAnsweredInOrder) {
    RawConnection connection(server.Port());
    // All three requests go out in one Send. The replies are told apart by content: only the first
    // is checked for the project record, and the last must be a 404, so a swapped order fails.
    ASSERT_TRUE(connection.Send(Post("", kForm) + "GET /getconfig/pubvendors HTTP/1.1\r\n\r\n" +
                                "GET /none HTTP/1.1\r\n\r\n"));
    const std::string record = connection.ReadReply();
    EXPECT_EQ(StatusLine(record), "HTTP/1.1 200 OK");
    EXPECT_NE(record.find("TestAds"), std::string::npos);
    // ReadReply keeps bytes beyond one reply for the next call, so replies that arrive in one
    // piece are still returned one at a time.
    EXPECT_EQ(StatusLine(connection.ReadReply()), "HTTP/1.1 200 OK");
    EXPECT_EQ(StatusLine(connection.ReadReply()), "HTTP/1.1 404 Not Found");
}

TEST_F(HttpProtocol, ClientWaitingForContinueGetsItThenTheAnswer) {
    RawConnection connection(server.Port());
    const std::string request = Post("Expect: 100-continue\r\n", kForm);
    // Cutting the form off the end leaves the complete head, blank line included, so the server
    // knows a body is due but has none of it yet.
    ASSERT_TRUE(connection.Send(request.substr(0, request.size() - kForm.size())));
    // ReadReply takes a head without a Content-Length as having no body, so an interim answer
    // comes back by itself and the final one is left for the next call.
    EXPECT_EQ(StatusLine(connection.ReadReply()), "HTTP/1.1 100 Continue");
    ASSERT_TRUE(connection.Send(kForm));
    const std::string reply = connection.ReadReply();
    EXPECT_EQ(StatusLine(reply), "HTTP/1.1 200 OK");
    EXPECT_NE(reply.find("TestAds"), std::string::npos);
}

TEST_F(HttpProtocol, ConnectionEndsWhenTheClientAsks) {
    struct Case {
        const char* name;
        std::string request;
    };
    // The first case asks for the end by header; the second relies on HTTP/1.0, where a connection
    // closes after the reply unless the client asks to keep it.
    const Case cases[] = {
        {"Connection: close", Post("Connection: close\r\n", kForm)},
        {"HTTP/1.0", "GET /getconfig/pubvendors HTTP/1.0\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(server.Port());
        ASSERT_TRUE(connection.Send(c.request));
        const std::string reply = connection.ReadReply();
        EXPECT_EQ(StatusLine(reply), "HTTP/1.1 200 OK");
        EXPECT_NE(reply.find("Connection: close\r\n"), std::string::npos);
        EXPECT_TRUE(connection.ClosedByServer(10s));
    }
}

TEST_F(HttpProtocol, HeadAnswersWithoutBodyAndOtherMethodsAreRefused) {
    RawConnection head(server.Port());
    ASSERT_TRUE(
        head.Send("HEAD /zelvoads/ads/2001/none.png HTTP/1.1\r\nConnection: close\r\n\r\n"));
    // The length the GET would have, and the connection ends right after the head.
    const std::string reply = head.ReadReply();
    // ReadReply goes by the announced 14 bytes and waits for a body that a HEAD answer must not
    // have. The "Connection: close" in the request ends that wait early, and what had arrived is
    // returned.
    EXPECT_EQ(StatusLine(reply), "HTTP/1.1 404 Not Found");
    EXPECT_NE(reply.find("Content-Length: 14\r\n"), std::string::npos) << reply;
    // Nothing may follow the blank line; a body sent by mistake would be the end of the text
    // instead.
    EXPECT_TRUE(reply.ends_with("\r\n\r\n")) << reply;

    RawConnection other(server.Port());
    ASSERT_TRUE(other.Send("DELETE /getconfig/pubvendors HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(StatusLine(other.ReadReply()), "HTTP/1.1 405 Method Not Allowed");
}

TEST_F(HttpProtocol, MalformedHeadIsRefusedAndTheConnectionClosed) {
    RawConnection connection(server.Port());
    // The space before the colon makes the header malformed, although the five bytes of "hello"
    // would fit the length it gives.
    ASSERT_TRUE(connection.Send("GET / HTTP/1.1\r\nContent-Length : 5\r\n\r\nhello"));
    const std::string reply = connection.ReadReply();
    EXPECT_EQ(StatusLine(reply), "HTTP/1.1 400 Bad Request");
    EXPECT_NE(reply.find("Connection: close\r\n"), std::string::npos);
    EXPECT_TRUE(connection.ClosedByServer(10s));
}

}  // namespace
}  // namespace ProductServerTest
