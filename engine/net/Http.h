#pragma once
// HTTP for the game: GET, form-encoded POST and downloads to a file, on libcurl's multi
// interface. Transfers run inside libcurl while the game goes on; the client polls them once
// per frame in the input phase, so completions (like every other event from outside) land on
// the main thread at one known point, and a routine awaiting a request resumes in the same
// frame's routine phase:
//
//   auto request = runtime.Service<Engine::HttpClient>().Post(url, {{"ProjectId", "12"}});
//   co_await request;
//   if (request->Outcome() == Engine::HttpOutcome::Success) Use(request->Text());
//
// Only http and https addresses are fetched (redirects included); https always verifies the
// server's certificate and host name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Runtime.h"

namespace Engine {

enum class HttpOutcome {
    InProgress,
    Success,
    // No reply: the host could not be reached or resolved, the connection broke, a time-out or
    // stall rule fired, the certificate was refused, or the request was aborted.
    ConnectionError,
    // The server answered with an HTTP status of 400 or above; the body is still available.
    ProtocolError,
    // A reply arrived but could not be taken: larger than the body limit, undecodable, or (for
    // downloads) not writable to its file.
    DataProcessingError,
};

// "InProgress", "Success", ... for log lines.
const char* HttpOutcomeName(HttpOutcome outcome);

// Limits applied to each request when it starts.
struct HttpSettings {
    // Seconds allowed to establish the connection (name look-up, TCP and TLS handshakes).
    long connectTimeoutSeconds = 15;
    // The stall rule: a transfer slower than stallBytesPerSecond for stallSeconds in a row is
    // dropped. Used instead of a total time-out so a large download on a slow line is not cut
    // off merely for being long.
    long stallBytesPerSecond = 1;
    long stallSeconds = 30;
    // Largest body taken, counted as it arrives (after content decoding); a larger one ends the
    // transfer as a data processing error. Our largest replies are short video files.
    size_t maxBodyBytes = 64 * 1024 * 1024;
};

class HttpClient;
struct HttpTransfer;  // libcurl's side of a running request, inside HttpClient.cpp

class HttpRequest : public AsyncOperation {
  public:
    // Made by HttpClient only; the tag keeps the constructor out of other hands.
    struct Tag {
      private:
        friend class HttpClient;
        Tag() = default;
    };
    HttpRequest(Tag, std::string url, HttpClient* client);
    ~HttpRequest() override = default;

    bool IsDone() const override { return outcome_ != HttpOutcome::InProgress; }
    // Fraction of the body received, when the server announced its length.
    float Progress() const override;

    HttpOutcome Outcome() const { return outcome_; }
    // Why the request failed, in words; empty on success. For protocol errors the status line
    // ("HTTP/1.1 500 Internal Server Error").
    const std::string& ErrorText() const { return errorText_; }
    // The HTTP status of the reply; 0 when there was none.
    long Status() const { return status_; }
    // The body, as text and as bytes (the same buffer).
    const std::string& Text() const { return body_; }
    std::span<const uint8_t> Bytes() const {
        return {reinterpret_cast<const uint8_t*>(body_.data()), body_.size()};
    }
    const std::string& Url() const { return url_; }

    // Stops the transfer at once; the outcome becomes a connection error. Nothing happens when
    // the request is already done.
    void Abort();

  private:
    friend class HttpClient;
    friend struct HttpTransfer;
    void Finish(HttpOutcome outcome, std::string errorText);

    std::string url_;
    HttpClient* client_;
    HttpOutcome outcome_ = HttpOutcome::InProgress;
    std::string errorText_;
    long status_ = 0;
    std::string body_;
    std::string statusLine_;
    uint64_t expectedBytes_ = 0;
};

// The body of a form-encoded POST: name=value pairs in the given order, joined by '&', every
// byte outside the unreserved set (letters, digits, "-._~") written as %XX.
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

class HttpClient : public RuntimeService {
  public:
    static constexpr EngineService kEngineService = EngineService::Http;

    explicit HttpClient(Runtime& runtime);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Change before starting requests; each request takes the settings of its start.
    HttpSettings& Settings() { return settings_; }

    std::shared_ptr<HttpRequest> Get(const std::string& url);
    std::shared_ptr<HttpRequest> Post(
        const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields);
    // A POST of `body` as it stands, sent uncompressed with the given Content-Type
    // ("application/json" for a JSON document).
    std::shared_ptr<HttpRequest> PostBody(const std::string& url, std::string body,
                                          const std::string& contentType);
    // A GET whose body, when the reply succeeds, replaces the file at `path` atomically
    // (Files::WriteAtomic; the folder must exist). A failed transfer leaves the file as it was.
    // The write and its flush happen on the main thread in the frame the transfer completes:
    // well under a millisecond for our ad files on a desktop disk, more on a phone's flash.
    std::shared_ptr<HttpRequest> Download(const std::string& url, std::filesystem::path path);
    // The same with a body limit of its own instead of the settings' maxBodyBytes, for files
    // whose sizes are known to be smaller than the largest reply (a house ad's creative).
    std::shared_ptr<HttpRequest> Download(const std::string& url, std::filesystem::path path,
                                          size_t maxBodyBytes);

    // Advances every transfer and completes those that ended. Called once per frame by the
    // runtime's input phase; tests that run without frames may call it themselves.
    void Poll();
    // Transfers still running.
    size_t ActiveCount() const { return transfers_.size(); }

  private:
    friend class HttpRequest;

    // A POST when `postBody` is given, with its Content-Type.
    struct PostData {
        std::string body;
        std::string contentType;
    };
    std::shared_ptr<HttpRequest> Start(const std::string& url, PostData* post,
                                       std::filesystem::path downloadPath, size_t maxBodyBytes);
    void Complete(HttpTransfer& transfer, int curlCode);
    void Abort(HttpRequest& request);
    void Remove(HttpTransfer& transfer);

    HttpSettings settings_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::unordered_map<void*, std::unique_ptr<HttpTransfer>> transfers_;  // by CURL* handle
};

// Every runtime of a program that can name it makes it when it starts.
inline const bool kHttpClientRegistered = RegisterEngineService<HttpClient>();

}  // namespace Engine
