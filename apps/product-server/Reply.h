// What an endpoint answers, independent of the HTTP library.
#pragma once

#include <string>

namespace ProductServer {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

// The kits read a refusal from the reply text, not from the status: they treat an HTTP error
// status as a transport failure and retry, while a sentence with one of their error words
// ("failed", "sorry", "invalid", "mismatch", and "Invalid" or "No Data" for the identifier
// exchange) makes them log the refusal and go on. Refusals therefore travel with status 200.
inline Reply Refusal(std::string sentence) {
    return Reply{200, std::move(sentence)};
}

inline Reply JsonReply(std::string body) {
    return Reply{200, std::move(body), "application/json; charset=utf-8"};
}

}  // namespace ProductServer
