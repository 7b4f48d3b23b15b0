// The bytes of an HTTP/1.1 response head.
#pragma once

#include <string>

#include "apps/product-server/Reply.h"

namespace ProductServer::Http {

// The standard reason phrase ("Not Found"); "Unknown" for a status this server never sends.
const char* ReasonPhrase(int status);

// Status line and headers, ending with the blank line. keepAliveSeconds tells the client how
// long an idle connection stays open; 0 announces that the connection closes after this reply.
std::string ResponseHead(const Reply& reply, size_t keepAliveSeconds);

}  // namespace ProductServer::Http
