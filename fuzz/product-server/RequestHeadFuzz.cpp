// Fuzzes the request head reader: whatever the bytes, it stays within its limits, and reading
// them in two pieces gives the same answer as reading them whole.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "apps/product-server/http/RequestHead.h"

using namespace ProductServer::Http;

namespace {

bool SameAnswer(const HeadParseResult& a, const HeadParseResult& b) {
    return a.state == b.state && a.refusalStatus == b.refusalStatus && a.headBytes == b.headBytes &&
           a.head.method == b.head.method && a.head.path == b.head.path &&
           a.head.contentLength == b.head.contentLength && a.head.keepAlive == b.head.keepAlive &&
           a.head.expectContinue == b.head.expectContinue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Small limits, so that the fuzzer reaches them.
    HeadLimits limits;
    limits.maxHeaderLines = 8;
    limits.maxHeadBytes = 512;
    limits.maxBodyBytes = 100;
    HeadReader whole(limits);
    const auto result = whole.Read(bytes);
    if (result.state == HeadState::Complete) {
        if (result.headBytes > size || result.headBytes > limits.maxHeadBytes) std::abort();
        if (result.head.contentLength > limits.maxBodyBytes) std::abort();
        if (result.head.path.empty() || result.head.path.front() != '/') std::abort();
    }
    if (result.state == HeadState::Refused && result.refusalStatus < 400) std::abort();
    HeadReader pieces(limits);
    const auto first = pieces.Read(bytes.substr(0, size / 2));
    const auto second = first.state == HeadState::Incomplete ? pieces.Read(bytes) : first;
    if (!SameAnswer(result, second)) std::abort();
    return 0;
}
