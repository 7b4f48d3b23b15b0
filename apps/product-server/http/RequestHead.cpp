/*
 * Finds the end of a request head in bytes that arrive piecemeal, then parses the head in one go.
 * HeadReader::Read looks only for line ends and enforces the size and line limits, returning
 * Incomplete until the blank line is there. ParseWholeHead then takes the request line and passes
 * each further line to ApplyHeader. The first refusal ends the parse and travels back as a result
 * with its status and text.
 */
#include "apps/product-server/http/RequestHead.h"

#include <charconv>

#include "apps/product-server/PercentDecoding.h"
#include "apps/product-server/http/HeaderText.h"

namespace ProductServer::Http {
namespace {

HeadParseResult Refuse(int status, const char* text) {
    HeadParseResult result;
    result.state = HeadState::Refused;
    result.refusalStatus = status;
    result.refusalText = text;
    return result;
}

HeadParseResult Malformed() {
    return Refuse(400, "Malformed request");
}

// The token characters of the HTTP grammar. Space and colon are not among them, so a header
// written "Host : a" is refused.
bool IsTokenCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsTokenCharacter(c)) return false;
    }
    return true;
}

// True when the comma-separated list holds the token (Connection: "keep-alive, Upgrade").
bool ListHas(std::string_view list, std::string_view token) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // Whole elements are compared, so "closed" does not match "close". Without a comma, substr
        // takes the rest of the list.
        if (SameLetters(Trim(list.substr(0, comma)), token)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// One line without its line end; a bare '\n' ends a line too, as most servers accept.
std::string_view WithoutCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// "METHOD /target HTTP/1.1"; fills method, path and the version's keep-alive default.
bool ParseRequestLine(std::string_view line, RequestHead& head, int& versionStatus) {
    const size_t first = line.find(' ');
    // When there is no first space the search starts at npos and finds nothing; npos + 1 would
    // wrap round to 0.
    const size_t second = line.find(' ', first == std::string_view::npos ? first : first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) return false;
    const auto method = line.substr(0, first);
    const auto target = line.substr(first + 1, second - first - 1);
    const auto version = line.substr(second + 1);
    // Only targets that start with a slash pass, so "*" and full URLs are refused.
    if (!IsToken(method) || target.empty() || target.front() != '/') return false;
    for (char c : target) {
        // The cast matters where char is signed: bytes above 0x7f would be negative there and
        // count as control characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    }
    if (version == "HTTP/1.0") {
        head.keepAlive = false;
    } else if (version != "HTTP/1.1") {
        // "HTTP/2.0" gives 505. In "GET /a b HTTP/1.1" the version is read as "b HTTP/1.1", which
        // gives 400.
        versionStatus = version.starts_with("HTTP/") ? 505 : 400;
        return false;
    }
    head.method = std::string(method);
    // The query is cut off before decoding, so an encoded question mark (%3F) stays part of the
    // path.
    const auto path = target.substr(0, target.find('?'));
    return DecodePercent(path, /*plusIsSpace=*/false, path.size(), head.path) == PercentResult::Ok;
}

bool ParseLength(std::string_view text, size_t& length) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // The whole text must be digits that fit: "12a" stops early, "+5" and "-5" do not start, and a
    // number too large for size_t gives an error.
    return error == std::errc() && end == text.data() + text.size();
}

// Reads one header line into head; returns a refusal or nothing (state Incomplete) when fine.
HeadParseResult ApplyHeader(std::string_view line, const HeadLimits& limits, RequestHead& head,
                            bool& sawLength) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return Malformed();
    const auto name = line.substr(0, colon);
    const auto value = Trim(line.substr(colon + 1));
    for (char c : value) {
        if ((static_cast<unsigned char>(c) < ' ' && c != '\t') || c == 0x7f) return Malformed();
    }
    if (SameLetters(name, "Content-Encoding")) {
        return Refuse(415, "Compressed request bodies are not accepted");
    }
    // A body's length is taken from Content-Length alone, so any transfer coding is refused
    // whatever its value.
    if (SameLetters(name, "Transfer-Encoding")) return Refuse(411, "Content-Length required");
    if (SameLetters(name, "Content-Length")) {
        size_t length = 0;
        // A repeated Content-Length is accepted only with the same number: 5 and 5 pass, 5 and 6
        // are malformed.
        if (!ParseLength(value, length) || (sawLength && length != head.contentLength)) {
            return Malformed();
        }
        if (length > limits.maxBodyBytes) return Refuse(413, "Request body too large");
        head.contentLength = length;
        sawLength = true;
    } else if (SameLetters(name, "Connection")) {
        if (ListHas(value, "close")) head.keepAlive = false;
        if (ListHas(value, "keep-alive")) head.keepAlive = true;
    } else if (SameLetters(name, "Expect")) {
        if (!SameLetters(value, "100-continue")) return Refuse(417, "Expectation not supported");
        head.expectContinue = true;
    }
    return {};
}

// Parses a whole head (every line, the blank one excluded), already within the limits.
HeadParseResult ParseWholeHead(std::string_view head, const HeadLimits& limits) {
    HeadParseResult result;
    const size_t firstEnd = head.find('\n');
    int versionStatus = 400;
    if (!ParseRequestLine(WithoutCr(head.substr(0, firstEnd)), result.head, versionStatus)) {
        return versionStatus == 505 ? Refuse(505, "HTTP version not supported") : Malformed();
    }
    bool sawLength = false;
    // The head ends with its last line's '\n', so each find succeeds. In "GET / HTTP/1.1\r\nHost:
    // a\r\n" the first '\n' is at 15, the header starts at 16, its '\n' is at 24, and start
    // becomes 25, the size, which ends the loop.
    for (size_t start = firstEnd + 1; start < head.size();) {
        const size_t end = head.find('\n', start);
        const auto line = WithoutCr(head.substr(start, end - start));
        // A line starting with white space continues the previous one (obsolete folding).
        if (line.empty() || line.front() == ' ' || line.front() == '\t') return Malformed();
        auto refusal = ApplyHeader(line, limits, result.head, sawLength);
        if (refusal.state == HeadState::Refused) return refusal;
        start = end + 1;
    }
    result.state = HeadState::Complete;
    return result;
}

}  // namespace

// Each call must pass the same bytes from the start of the head, with new ones appended: scanned_,
// lineStart_ and lines_ carry over, so no byte is searched again.
HeadParseResult HeadReader::Read(std::string_view bytes) {
    for (; scanned_ < bytes.size(); ++scanned_) {
        if (bytes[scanned_] != '\n') continue;
        const size_t start = lineStart_;
        const auto line = WithoutCr(bytes.substr(start, scanned_ - start));
        lineStart_ = scanned_ + 1;
        if (line.empty() && lines_ > 0) {
            // Measured to the end of the blank line and not by bytes.size(), because body bytes
            // may already follow the head.
            if (lineStart_ > limits_.maxHeadBytes) {
                return Refuse(431, "Request header fields too large");
            }
            auto result = ParseWholeHead(bytes.substr(0, start), limits_);
            result.headBytes = lineStart_;
            return result;
        }
        // The request line is not a header line.
        if (++lines_ > limits_.maxHeaderLines + 1) {
            return Refuse(431, "Request header fields too large");
        }
    }
    // No blank line has come yet, so everything received belongs to the head.
    if (bytes.size() > limits_.maxHeadBytes) return Refuse(431, "Request header fields too large");
    return {};
}

}  // namespace ProductServer::Http
