// Reader of an HTTP/1.1 request head (request line and header lines), bounded so that a
// hostile head is refused as soon as it breaks a limit, before the rest of it arrives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ProductServer::Http {

struct HeadLimits {
    // The kits' requests carry fewer than ten header lines and well under 1 kB of head.
    size_t maxHeaderLines = 100;
    size_t maxHeadBytes = 64 * 1024;
    // Bodies above this are refused from their announced length, before they are read.
    size_t maxBodyBytes = 8 * 1024;
};

struct RequestHead {
    std::string method;
    // The path of the target with its "%XX" escapes decoded; the query is dropped.
    std::string path;
    size_t contentLength = 0;
    // False when the client asked to close, or speaks HTTP/1.0 without asking to keep it.
    bool keepAlive = true;
    // The client waits for "100 Continue" before it sends the body.
    bool expectContinue = false;
};

enum class HeadState {
    Incomplete,  // no blank line yet and no limit broken: wait for more bytes
    Complete,
    Refused,  // answer `refusalStatus` and close the connection
};

struct HeadParseResult {
    HeadState state = HeadState::Incomplete;
    RequestHead head;
    // Bytes of the head including its blank line (Complete only).
    size_t headBytes = 0;
    int refusalStatus = 0;
    const char* refusalText = "";
};

// Reads the head at the start of a connection's received bytes, which grow between calls:
// each call scans only what arrived since the last one, so a head sent a byte at a time costs
// no more than one sent whole. Refuses (with the status to answer):
// 431 beyond maxHeaderLines header lines or maxHeadBytes, counted as they arrive;
// 415 for any Content-Encoding (the game never compresses its forms, and an expanded body is
// unbounded); 411 for a Transfer-Encoding (bodies must announce their length); 413 for a
// Content-Length above maxBodyBytes; 417 for an Expect other than "100-continue";
// 505 for a version other than HTTP/1.0 and HTTP/1.1; 400 for anything malformed, including
// conflicting lengths and folded or space-before-colon header lines that proxies read apart.
class HeadReader {
  public:
    explicit HeadReader(const HeadLimits& limits) : limits_(limits) {}

    // bytes holds everything received for this request so far (a longer string each call).
    HeadParseResult Read(std::string_view bytes);

  private:
    HeadLimits limits_;
    size_t scanned_ = 0;
    size_t lineStart_ = 0;
    size_t lines_ = 0;
};

}  // namespace ProductServer::Http
