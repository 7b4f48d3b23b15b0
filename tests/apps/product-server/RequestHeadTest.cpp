/*
 * Feeds request heads to HeadReader as plain strings, without a socket, and checks the outcome:
 * incomplete, complete with the parsed fields, or refused with an HTTP status. Most tests hand
 * over the whole head at once through ReadWhole. The last two call one reader repeatedly, each
 * time with everything received so far and not just the new bytes, as the head grows.
 */
#include "apps/product-server/http/RequestHead.h"

#include <gtest/gtest.h>

#include <string>

namespace ProductServer::Http {
namespace {

// Every call makes a new reader, so nothing carries over from one case to the next.
HeadParseResult ReadWhole(const std::string& bytes, const HeadLimits& limits = {}) {
    HeadReader reader(limits);
    return reader.Read(bytes);
}

// The count covers header lines only; the request line and the closing blank line come on top.
std::string HeadWithLines(size_t lines) {
    std::string head = "GET / HTTP/1.1\r\n";
    for (size_t i = 0; i < lines; ++i)
        head += "X-" + std::to_string(i) + ": y\r\n";
    return head + "\r\n";
}

TEST(RequestHead, ReadsTheKitsRequests) {
    // The lower-case name and the spaces around 66 check that names match in any case and values
    // are trimmed. Only 4 of the 66 body bytes are present, since a head is complete without its
    // body.
    const std::string bytes =
        "POST /vrenn/fetchproject.php?x=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "content-length:  66 \r\nConnection: keep-alive\r\nExpect: 100-continue\r\n\r\nBODY";
    const auto result = ReadWhole(bytes);
    ASSERT_EQ(result.state, HeadState::Complete);
    EXPECT_EQ(result.head.method, "POST");
    EXPECT_EQ(result.head.path, "/vrenn/fetchproject.php");
    EXPECT_EQ(result.head.contentLength, 66u);
    EXPECT_TRUE(result.head.keepAlive);
    EXPECT_TRUE(result.head.expectContinue);
    // The count includes the blank line but not "BODY", so it is the offset at which the body
    // starts.
    EXPECT_EQ(result.headBytes, bytes.size() - 4);
}

TEST(RequestHead, PathsAreDecodedAndConnectionsFollowTheVersion) {
    struct Case {
        std::string bytes;
        std::string path;
        bool keepAlive;
    };
    // Escapes are decoded but ".." is not resolved, so code that maps a path to a file gets it as
    // it is. %00 becomes a real zero byte, so the expected path needs its length: six characters
    // and the zero make 7. "Upgrade, close" shows that Connection is read as a list.
    const Case cases[] = {
        {"GET /a%2e%2E/b%00 HTTP/1.1\r\n\r\n", std::string("/a../b\0", 7), true},
        {"GET /a+b HTTP/1.1\n\n", "/a+b", true},  // bare line feeds, '+' is no space in a path
        {"GET / HTTP/1.1\r\nConnection: Upgrade, close\r\n\r\n", "/", false},
        {"GET / HTTP/1.0\r\n\r\n", "/", false},
        {"GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", "/", true},
    };
    for (const Case& c : cases) {
        const auto result = ReadWhole(c.bytes);
        ASSERT_EQ(result.state, HeadState::Complete) << c.bytes;
        EXPECT_EQ(result.head.path, c.path) << c.bytes;
        EXPECT_EQ(result.head.keepAlive, c.keepAlive) << c.bytes;
    }
}

TEST(RequestHead, RefusalsCarryTheirStatus) {
    struct Case {
        const char* name;
        std::string bytes;
        // Zero stands for a head that must be accepted; other values are the HTTP status of the
        // refusal.
        int status;
    };
    const std::string post = "POST /f HTTP/1.1\r\n";
    // Several cases come in pairs on either side of a limit: 100 and 101 lines, a body of 8192 and
    // 8193 bytes. A repeated length is accepted only when both values agree. The 23-digit length
    // does not fit in 64 bits and is refused as malformed with 400, not as too large with 413.
    const Case cases[] = {
        {"100 header lines", HeadWithLines(100), 0},
        {"101 header lines", HeadWithLines(101), 431},
        {"head over 64 kB", "GET / HTTP/1.1\r\nX: " + std::string(64 * 1024, 'a') + "\r\n\r\n",
         431},
        {"compressed body", post + "Content-Encoding: br\r\nContent-Length: 421\r\n\r\n", 415},
        {"identity is an encoding too", post + "content-encoding: identity\r\n\r\n", 415},
        {"chunked body", post + "Transfer-Encoding: chunked\r\n\r\n", 411},
        {"body over the limit", post + "Content-Length: 8193\r\n\r\n", 413},
        {"body at the limit", post + "Content-Length: 8192\r\n\r\n", 0},
        {"two lengths", post + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n", 400},
        {"same length twice", post + "Content-Length: 5\r\nContent-Length: 5\r\n\r\n", 0},
        {"signed length", post + "Content-Length: +5\r\n\r\n", 400},
        {"huge length", post + "Content-Length: 99999999999999999999999\r\n\r\n", 400},
        {"other expectation", post + "Expect: 200-ok\r\n\r\n", 417},
        {"space before colon", post + "Content-Length : 5\r\n\r\n", 400},
        {"folded line", post + "X: a\r\n  b\r\n\r\n", 400},
        {"no colon", post + "Junk\r\n\r\n", 400},
        {"control byte in a value", post + "X: a\x01\r\n\r\n", 400},
        {"HTTP/2", "GET / HTTP/2.0\r\n\r\n", 505},
        {"no version", "GET /\r\n\r\n", 400},
        {"absolute target", "GET http://a/ HTTP/1.1\r\n\r\n", 400},
        {"bad escape", "GET /%zz HTTP/1.1\r\n\r\n", 400},
        {"empty request line", "\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        const auto result = ReadWhole(c.bytes);
        if (c.status == 0) {
            EXPECT_EQ(result.state, HeadState::Complete) << c.name;
        } else {
            EXPECT_EQ(result.state, HeadState::Refused) << c.name;
            EXPECT_EQ(result.refusalStatus, c.status) << c.name;
        }
    }
}

// Limits hold while the head is still arriving: an endless head is refused at its 101st line
// or its 64th kilobyte, whatever comes after.
TEST(RequestHead, EndlessHeadsAreRefusedBeforeTheyEnd) {
    HeadReader reader({});
    std::string bytes = "GET / HTTP/1.1\r\n";
    HeadParseResult result;
    // The line count only keeps the loop finite should the reader never refuse; normally the
    // change of state ends it.
    for (int line = 0; line < 40000 && result.state == HeadState::Incomplete; ++line) {
        bytes += "X: y\r\n";
        result = reader.Read(bytes);
    }
    EXPECT_EQ(result.state, HeadState::Refused);
    EXPECT_EQ(result.refusalStatus, 431);
    // Refusal at the 101st line comes after 16 + 101 * 6 = 622 bytes, so the bound leaves some
    // room but fails a reader that carries on much longer.
    EXPECT_LT(bytes.size(), 1000u);

    HeadReader longLine({});
    // This line never ends, so the refusal has to come from the size of the input and not from a
    // finished line.
    EXPECT_EQ(longLine.Read("GET / HTTP/1.1\r\nX: " + std::string(64 * 1024, 'a')).refusalStatus,
              431);
}

TEST(RequestHead, ByteAtATimeReadsLikeWhole) {
    // The extra "next" stands for the start of a following request, which must not be counted as
    // part of the head.
    const std::string bytes = HeadWithLines(20) + "next";
    HeadReader reader({});
    HeadParseResult result;
    // Growing by one byte puts a break at every position, even between "\r" and "\n". The loop
    // stops at the first result other than incomplete, which should be on the last byte of the
    // blank line.
    for (size_t size = 1; size <= bytes.size() && result.state == HeadState::Incomplete; ++size)
        result = reader.Read(std::string_view(bytes).substr(0, size));
    ASSERT_EQ(result.state, HeadState::Complete);
    EXPECT_EQ(result.headBytes, bytes.size() - 4);
    EXPECT_EQ(result.head.path, "/");
}

}  // namespace
}  // namespace ProductServer::Http
