/*
 * Checks how ReplyReader turns the bytes of an HTTP reply into a status, a body size and a
 * keep-alive flag, and which replies it refuses. FeedInPieces cuts a reply into reads of a chosen
 * size and feeds them until the reader leaves Incomplete, so a test can put the cuts at many
 * places. A reader serves one reply and needs Reset before the next.
 */
#include "bench/product-server/ReplyReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ProductServerBench {
namespace {

using State = ReplyReader::State;

// The lower-case name and the spaces around the 5 are deliberate: names match in any case and
// values are trimmed.
const std::string kReply =
    "HTTP/1.1 200 OK\r\ncontent-length:  5 \r\nContent-Type: text/plain\r\n\r\nhello";

// Feeds bytes in pieces of the given size; returns the state after the last piece taken.
State FeedInPieces(ReplyReader& reader, const std::string& bytes, size_t piece,
                   size_t* consumedTotal = nullptr) {
    // Moving on by a whole piece relies on Feed taking all bytes while it answers Incomplete. A
    // piece of 0 would loop forever.
    State state = State::Incomplete;
    size_t total = 0;
    for (size_t at = 0; at < bytes.size() && state == State::Incomplete; at += piece) {
        size_t consumed = 0;
        state = reader.Feed(bytes.data() + at, std::min(piece, bytes.size() - at), consumed);
        total += consumed;
    }
    if (consumedTotal) *consumedTotal = total;
    return state;
}

TEST(ReplyReader, ReadsAReplyWhateverTheReadsItArrivesIn) {
    // A size of 1 cuts between every two bytes, so also inside each line end and the blank line.
    for (size_t piece : {kReply.size(), size_t{1}, size_t{2}, size_t{3}, size_t{17}}) {
        ReplyReader reader;
        size_t consumed = 0;
        EXPECT_EQ(FeedInPieces(reader, kReply, piece, &consumed), State::Complete) << piece;
        EXPECT_EQ(consumed, kReply.size()) << piece;
        EXPECT_EQ(reader.Status(), 200);
        EXPECT_EQ(reader.BodyBytes(), 5u);
        EXPECT_TRUE(reader.KeepAlive());
    }
}

TEST(ReplyReader, StopsAtTheEndOfTheReply) {
    ReplyReader reader;
    const std::string bytes = kReply + "HTTP/1.1 200 OK\r\n";
    size_t consumed = 0;
    EXPECT_EQ(reader.Feed(bytes.data(), bytes.size(), consumed), State::Complete);
    EXPECT_EQ(consumed, kReply.size());
    // Once complete it takes nothing until reset, then reads the next reply.
    EXPECT_EQ(reader.Feed(bytes.data(), bytes.size(), consumed), State::Complete);
    // The earlier call left the reply's size here, so 0 shows that Feed writes the count even when
    // it takes nothing.
    EXPECT_EQ(consumed, 0u);
    reader.Reset();
    EXPECT_EQ(FeedInPieces(reader, kReply, 4), State::Complete);
}

TEST(ReplyReader, ReportsStatusEmptyBodiesAndClosing) {
    struct Case {
        std::string bytes;
        int status;
        size_t body;
        bool keepAlive;
    };
    // Both Close and close end the connection, with or without a space after the colon. A body of
    // 0 completes at the blank line.
    const Case cases[] = {
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nNot found", 404, 9, true},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", 200, 0, true},
        {"HTTP/1.1 200 OK\r\nConnection: Close\r\nContent-Length: 2\r\n\r\nok", 200, 2, false},
        {"HTTP/1.0 503 Service Unavailable\r\nconnection:close\r\nContent-Length: 1\r\n\r\nx", 503,
         1, false},
        {"HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nContent-Length: 1\r\n\r\nx", 200, 1, true},
    };
    for (const Case& c : cases) {
        ReplyReader reader;
        EXPECT_EQ(FeedInPieces(reader, c.bytes, 5), State::Complete) << c.bytes;
        EXPECT_EQ(reader.Status(), c.status) << c.bytes;
        EXPECT_EQ(reader.BodyBytes(), c.body) << c.bytes;
        EXPECT_EQ(reader.KeepAlive(), c.keepAlive) << c.bytes;
    }
}

TEST(ReplyReader, RefusesWhatItCannotCheck) {
    const std::string cases[] = {
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nhello",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n5\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 5x\r\n\r\nhello",
        "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n",
        "HTTP/1.1 20x OK\r\nContent-Length: 0\r\n\r\n",
        "SMTP ready\r\n\r\n",
        "HTTP/1.1 200 OK\r\nno colon here\r\nContent-Length: 0\r\n\r\n",
    };
    for (const std::string& bytes : cases) {
        ReplyReader reader;
        EXPECT_EQ(FeedInPieces(reader, bytes, 3), State::Malformed) << bytes;
    }
}

TEST(ReplyReader, RefusesAHeadThatNeverEnds) {
    ReplyReader reader;
    // 17 bytes of status line plus 65536 of filler hold no blank line, so the reader has to give
    // up by itself, whether they come in pieces or at once.
    const std::string endless = "HTTP/1.1 200 OK\r\n" + std::string(64 * 1024, 'x');
    EXPECT_EQ(FeedInPieces(reader, endless, 4096), State::Malformed);
    ReplyReader whole;
    size_t consumed = 0;
    EXPECT_EQ(whole.Feed(endless.data(), endless.size(), consumed), State::Malformed);
}

}  // namespace
}  // namespace ProductServerBench
