/*
 * Builds the text that goes ahead of a reply's body: the status line takes its words from a fixed
 * table, and the headers carry the body's type and its exact size in bytes. The body itself is not
 * appended here.
 */
#include "apps/product-server/http/Response.h"

namespace ProductServer::Http {

const char* ReasonPhrase(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 415:
            return "Unsupported Media Type";
        case 417:
            return "Expectation Failed";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Unknown";
    }
}

std::string ResponseHead(const Reply& reply, size_t keepAliveSeconds) {
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                       ReasonPhrase(reply.status) + "\r\nContent-Type: " + reply.contentType +
                       "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n";
    // HTTP/1.1 connections persist by default, so just the closing case needs a Connection header;
    // the other branch states the timeout, for example "Keep-Alive: timeout=5". The doubled line
    // break in both is the blank line that ends the head.
    if (keepAliveSeconds == 0) {
        head += "Connection: close\r\n\r\n";
    } else {
        head += "Keep-Alive: timeout=" + std::to_string(keepAliveSeconds) + "\r\n\r\n";
    }
    return head;
}

}  // namespace ProductServer::Http
