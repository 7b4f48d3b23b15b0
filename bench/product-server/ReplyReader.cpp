/*
 * Reads a reply piece by piece: bytes gather until the blank line that ends the head, the head is
 * parsed once, and body bytes are then counted against the announced length. Progress is kept
 * between calls, so reads must be fed in order and the reader reset before the next reply. A reply
 * without Content-Length, or with Transfer-Encoding, is malformed.
 */
#include "bench/product-server/ReplyReader.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "apps/product-server/http/HeaderText.h"

namespace ProductServerBench {
namespace {

using ProductServer::Http::SameLetters;
using ProductServer::Http::Trim;

// Far above the few headers the servers under test send.
constexpr size_t kMaxHeadBytes = 16 * 1024;
constexpr std::string_view kHeadEnd = "\r\n\r\n";

// Succeeds only when the whole text is a number that fits: "12a" stops at the a, and empty or
// overflowing text gives an error.
bool ParseNumber(std::string_view text, size_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void ReplyReader::Reset() {
    *this = ReplyReader();
}

ReplyReader::State ReplyReader::Feed(const char* data, size_t size, size_t& consumed) {
    consumed = 0;
    if (state_ != State::Incomplete) return state_;
    if (!inBody_) {
        // The end of the head may straddle two reads: look from a little before the new bytes.
        const size_t before = head_.size();
        // Up to three of the terminator's four bytes may already be held: with 100 bytes before,
        // the search starts at 97.
        const size_t searchFrom = before > 3 ? before - 3 : 0;
        head_.append(data, std::min(size, kMaxHeadBytes + kHeadEnd.size()));
        const size_t end = head_.find(kHeadEnd, searchFrom);
        if (end == std::string::npos) {
            consumed = size;
            return state_ = head_.size() > kMaxHeadBytes ? State::Malformed : State::Incomplete;
        }
        // Only the bytes up to the head's end belong to it.
        const size_t headBytes = end + kHeadEnd.size();
        // With 100 bytes held and a head of 120, 20 bytes of this read are head and the rest is
        // body.
        consumed = headBytes - before;
        head_.resize(headBytes);
        inBody_ = true;
        // Incomplete here means the head was good; a Content-Length of 0 then completes below
        // without any body bytes.
        if ((state_ = ParseHead()) == State::Malformed) return state_;
    }
    const size_t taken = std::min(size - consumed, bodyLength_ - bodyRead_);
    bodyRead_ += taken;
    consumed += taken;
    return state_ = bodyRead_ == bodyLength_ ? State::Complete : State::Incomplete;
}

// "HTTP/1.1 200 OK", then headers; the servers under test always send Content-Length.
ReplyReader::State ReplyReader::ParseHead() {
    std::string_view rest = head_;
    const size_t lineEnd = rest.find("\r\n");
    const std::string_view statusLine = rest.substr(0, lineEnd);
    rest.remove_prefix(lineEnd + 2);
    size_t status = 0;
    // "HTTP/1.1 200" is twelve characters long, with the status at offset 9.
    if (!statusLine.starts_with("HTTP/1.") || statusLine.size() < 12 ||
        !ParseNumber(statusLine.substr(9, 3), status)) {
        return State::Malformed;
    }
    status_ = static_cast<int>(status);
    bool hasLength = false;
    // The head ends in a blank line, so each search for a line end succeeds.
    while (!rest.starts_with("\r\n")) {
        const size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 2);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) return State::Malformed;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trim(line.substr(colon + 1));
        if (SameLetters(name, "Content-Length")) {
            if (!ParseNumber(value, bodyLength_)) return State::Malformed;
            hasLength = true;
        } else if (SameLetters(name, "Connection") && SameLetters(value, "close")) {
            keepAlive_ = false;
        } else if (SameLetters(name, "Transfer-Encoding")) {
            return State::Malformed;
        }
    }
    return hasLength ? State::Incomplete : State::Malformed;
}

}  // namespace ProductServerBench
