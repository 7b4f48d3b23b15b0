/*
 * The caller's side of a request: it reports progress, passes an abort on to the client and takes
 * the final result. The client pointer is not owned, and Finish clears it, so a finished request
 * no longer reaches the client.
 */
#include "engine/net/Http.h"

namespace Engine {

const char* HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::InProgress:
            return "InProgress";
        case HttpOutcome::Success:
            return "Success";
        case HttpOutcome::ConnectionError:
            return "ConnectionError";
        case HttpOutcome::ProtocolError:
            return "ProtocolError";
        case HttpOutcome::DataProcessingError:
            return "DataProcessingError";
    }
    return "InProgress";
}

HttpRequest::HttpRequest(Tag, std::string url, HttpClient* client)
    : url_(std::move(url)), client_(client) {}

float HttpRequest::Progress() const {
    if (IsDone()) return 1.0f;
    if (expectedBytes_ == 0) return 0.0f;
    const float fraction = static_cast<float>(body_.size()) / static_cast<float>(expectedBytes_);
    // The body can outgrow the announced size: 1500 bytes of an expected 1000 still give 1.
    return fraction < 1.0f ? fraction : 1.0f;
}

void HttpRequest::Abort() {
    if (!IsDone() && client_) client_->Abort(*this);
}

void HttpRequest::Finish(HttpOutcome outcome, std::string errorText) {
    outcome_ = outcome;
    errorText_ = std::move(errorText);
    client_ = nullptr;
}

}  // namespace Engine
