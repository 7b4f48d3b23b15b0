/*
 * Runs HTTP requests on one libcurl multi handle without blocking the caller. Start builds a
 * transfer, adds its handle to the set and stores it in transfers_ under that handle, while the
 * caller gets a shared HttpRequest to watch. A hook in the Input phase calls Poll, which drives
 * the transfers; libcurl's callbacks fill the request from inside that call. Finished transfers go
 * through Complete, which picks the outcome, removes the transfer and then finishes the request.
 * Abort and the destructor end a transfer early. In each case the handle must leave the set before
 * its transfer is destroyed.
 */
#include <curl/curl.h>

#include <mutex>

#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"

namespace Engine {

// One running transfer: the libcurl handle and everything it points into, which must live
// until the handle is cleaned up.
struct HttpTransfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    // libcurl reads the body from here while sending, so it must not change once SetPostBody has
    // run.
    std::string postBody;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::filesystem::path downloadPath;
    size_t maxBodyBytes = 0;
    // Set when OnBody refuses data, so that Complete can tell the size limit from other write
    // errors.
    bool bodyTooLarge = false;

    // Both calls accept null, so a transfer that Start gave up on halfway can be destroyed too.
    ~HttpTransfer() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }

    // libcurl's callbacks; `user` is the transfer.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<HttpTransfer*>(user);
        const size_t bytes = size * count;
        std::string& body = transfer.request->body_;
        // The body never outgrows the limit, so this subtraction cannot wrap, as adding `bytes` to
        // the size might. With a limit of 10 and 8 bytes held, a piece of 2 still fits and a piece
        // of 3 is refused whole.
        if (bytes > transfer.maxBodyBytes - body.size()) {
            transfer.bodyTooLarge = true;
            return 0;  // anything short of `bytes` makes libcurl stop with CURLE_WRITE_ERROR
        }
        body.append(data, bytes);
        return bytes;
    }

    // Keeps the status line of the last response (a redirect or "100 Continue" comes first).
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<HttpTransfer*>(user);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            // The prefix guarantees a match. "HTTP/1.1 200 OK" plus its line end gives 14, so 15
            // characters are kept.
            const size_t end = line.find_last_not_of("\r\n");
            transfer.request->statusLine_ = std::string(line.substr(0, end + 1));
        }
        // Any other count would make libcurl fail the transfer.
        return size * count;
    }

    static int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t,
                          curl_off_t) {
        auto& transfer = *static_cast<HttpTransfer*>(user);
        // libcurl reports 0 while the size is unknown, and HttpRequest::Progress reads 0 the same
        // way.
        transfer.request->expectedBytes_ =
            downloadTotal > 0 ? static_cast<uint64_t>(downloadTotal) : 0;
        // A non-zero result would abort the transfer.
        return 0;
    }
};

namespace {

using Transfer = HttpTransfer;

// The flag is static, so a second client in the process does not initialise libcurl again. A
// failure is only logged, and the constructor carries on.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            Log::Error("HTTP: libcurl could not be initialised");
    });
}

// libcurl keeps the address of the transfer and of its error buffer. Start may still move the
// owning unique_ptr into the map afterwards, because the object itself stays where it is on the
// heap.
void SetCommonOptions(Transfer& transfer, const std::string& url, const HttpSettings& settings) {
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Addresses may come from a server's reply: never let one reach file:// or other schemes.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // A ninth redirect fails the transfer, which Complete reports as a ConnectionError.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name, besides the check of its issuer
    // above.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Time-outs must not use signals: the game has other threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    // A transfer is given up when it stays below this rate for stallSeconds. No limit is set on
    // the total time, so a long download may run on while data keeps coming.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings.stallBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, settings.stallSeconds);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, HttpTransfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, HttpTransfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, HttpTransfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    // Progress reports are off by default; without this line OnProgress would not be called.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
}

constexpr const char* kFormType = "application/x-www-form-urlencoded";

void SetPostBody(Transfer& transfer, const std::string& contentType) {
    const std::string typeHeader = "Content-Type: " + contentType;
    // The list copies each string, so typeHeader may go out of scope. Append returns the head of
    // the list, which has to be stored again.
    transfer.headers = curl_slist_append(transfer.headers, typeHeader.c_str());
    // No "Expect: 100-continue" round trip before the (small) body.
    transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    curl_easy_setopt(transfer.easy, CURLOPT_HTTPHEADER, transfer.headers);
    // With an explicit size, a body that contains zero bytes is sent whole instead of ending at
    // the first one.
    curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(transfer.postBody.size()));
    // This also turns the request into a POST. Unlike the URL, the data is not copied, which is
    // why it lives in the transfer.
    curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDS, transfer.postBody.c_str());
}

std::string CurlErrorText(const Transfer& transfer, CURLcode code) {
    // The buffer holds the more specific message, but libcurl does not fill it for every error.
    if (transfer.errorBuffer[0] != '\0') return transfer.errorBuffer;
    return curl_easy_strerror(code);
}

}  // namespace

// Without a transfer set the client stays usable: Start hands out requests that have already
// failed, and Poll returns at once.
HttpClient::HttpClient(Runtime& runtime) {
    InitialiseCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_)
        Log::Error("HTTP: libcurl could not create its transfer set; every request will fail");
    runtime.AddPhaseHook(FramePhase::Input, kEngineService, [this] { Poll(); });
}

HttpClient::~HttpClient() {
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(multi_, easy);
        // Finish also clears the request's pointer to this client, so a caller that still holds
        // the request can call Abort later without reaching a destroyed object.
        transfer->request->Finish(HttpOutcome::ConnectionError, "The HTTP client was shut down");
    }
    // Destroys the easy handles while the set they belonged to still exists.
    transfers_.clear();
    curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
    return Start(url, nullptr, {}, settings_.maxBodyBytes);
}

std::shared_ptr<HttpRequest> HttpClient::Post(
    const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields) {
    PostData post{EncodeForm(fields), kFormType};
    return Start(url, &post, {}, settings_.maxBodyBytes);
}

std::shared_ptr<HttpRequest> HttpClient::PostBody(const std::string& url, std::string body,
                                                  const std::string& contentType) {
    PostData post{std::move(body), contentType};
    return Start(url, &post, {}, settings_.maxBodyBytes);
}

// The reply is gathered in memory and written to `path` only on completion, so the size limit
// bounds memory as well as the file.
std::shared_ptr<HttpRequest> HttpClient::Download(const std::string& url,
                                                  std::filesystem::path path) {
    return Start(url, nullptr, std::move(path), settings_.maxBodyBytes);
}

std::shared_ptr<HttpRequest> HttpClient::Download(const std::string& url,
                                                  std::filesystem::path path, size_t maxBodyBytes) {
    return Start(url, nullptr, std::move(path), maxBodyBytes);
}

// Never returns null: a request that cannot start comes back already finished with an error. The
// body is moved out of `post`, so the caller must not use it afterwards.
std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, PostData* post,
                                               std::filesystem::path downloadPath,
                                               size_t maxBodyBytes) {
    auto request = std::make_shared<HttpRequest>(HttpRequest::Tag(), url, this);
    auto transfer = std::make_unique<HttpTransfer>();
    transfer->easy = curl_easy_init();
    if (!multi_ || !transfer->easy) {
        request->Finish(HttpOutcome::ConnectionError, "libcurl could not start the request");
        return request;
    }
    transfer->request = request;
    transfer->downloadPath = std::move(downloadPath);
    transfer->maxBodyBytes = maxBodyBytes;
    SetCommonOptions(*transfer, url, settings_);
    if (post) {
        transfer->postBody = std::move(post->body);
        SetPostBody(*transfer, post->contentType);
    }
    // On failure the transfer is not in the map yet, and leaving the function frees it with its
    // handle.
    if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
        request->Finish(HttpOutcome::ConnectionError, "libcurl could not queue the request");
        return request;
    }
    // Read before the move below, which leaves `transfer` null.
    CURL* easy = transfer->easy;
    transfers_.emplace(easy, std::move(transfer));
    return request;
}

void HttpClient::Poll() {
    if (!multi_ || transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    // Collect first: completing a transfer removes its handle, which drops its messages.
    std::vector<std::pair<CURL*, CURLcode>> done;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg == CURLMSG_DONE)
            done.emplace_back(message->easy_handle, message->data.result);
    }
    for (auto [easy, code] : done) {
        // Looked up again by handle, so that a transfer removed in the meantime is skipped.
        auto it = transfers_.find(easy);
        if (it != transfers_.end()) Complete(*it->second, code);
    }
}

// The order of the checks decides the outcome. The size limit comes first, because libcurl reports
// it as a write error that would otherwise pass for a ConnectionError. The status counts only once
// the transfer itself succeeded: libcurl treats a 404 as a success here. The file is written last,
// so an error page never replaces a download.
void HttpClient::Complete(HttpTransfer& transfer, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    HttpRequest& request = *transfer.request;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &request.status_);
    HttpOutcome outcome = HttpOutcome::Success;
    std::string error;
    if (transfer.bodyTooLarge) {
        outcome = HttpOutcome::DataProcessingError;
        error = "The reply is larger than the limit of " + std::to_string(transfer.maxBodyBytes) +
                " bytes";
    } else if (code == CURLE_BAD_CONTENT_ENCODING) {
        outcome = HttpOutcome::DataProcessingError;
        error = CurlErrorText(transfer, code);
    } else if (code != CURLE_OK) {
        outcome = HttpOutcome::ConnectionError;
        error = CurlErrorText(transfer, code);
    } else if (request.status_ >= 400) {
        outcome = HttpOutcome::ProtocolError;
        error = request.statusLine_.empty() ? "HTTP status " + std::to_string(request.status_)
                                            : request.statusLine_;
    } else if (!transfer.downloadPath.empty() &&
               !Files::WriteAtomic(transfer.downloadPath, request.body_)) {
        outcome = HttpOutcome::DataProcessingError;
        error = "Could not write the download to " + transfer.downloadPath.string();
    }
    // Keep the request alive past the transfer's removal, which drops its reference.
    std::shared_ptr<HttpRequest> keep = transfer.request;
    // Destroys `transfer`, so from here on only the locals may be used.
    Remove(transfer);
    keep->Finish(outcome, std::move(error));
}

// The map is keyed by handle, so the request is found by a search; one that is not in the map is
// left alone. The loop must end after Remove, which erases the entry it stands on.
void HttpClient::Abort(HttpRequest& request) {
    for (auto& [easy, transfer] : transfers_) {
        if (transfer->request.get() == &request) {
            std::shared_ptr<HttpRequest> keep = transfer->request;
            Remove(*transfer);
            keep->Finish(HttpOutcome::ConnectionError, "The request was aborted");
            return;
        }
    }
}

void HttpClient::Remove(HttpTransfer& transfer) {
    // Copied because erasing destroys the transfer that holds it.
    CURL* easy = transfer.easy;
    curl_multi_remove_handle(multi_, easy);
    transfers_.erase(easy);
}

}  // namespace Engine
