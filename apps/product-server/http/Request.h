// What the connections hand to the server's routes, independent of the sockets.
#pragma once

#include <functional>
#include <string_view>

#include "apps/product-server/Reply.h"

namespace ProductServer::Http {

struct Request {
    std::string_view method;
    // Decoded, without the query.
    std::string_view path;
    std::string_view body;
    std::string_view remoteAddress;
};

// Answers one request on the given worker (0 .. workers - 1), so that a route can keep state per
// worker thread without locking. May throw: the connection then answers 500.
using Handler = std::function<Reply(const Request&, int worker)>;
// Sees every answer, refusals included (their method and path are "-" when the head was unread).
using ReplyLog = std::function<void(const Request&, const Reply&)>;

}  // namespace ProductServer::Http
