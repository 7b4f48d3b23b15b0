// Feeds arbitrary bytes to the base-address reader as the product server's reply. It must not
// crash, and what it accepts must be the reply itself, trimmed: one http(s) address with a
// host, no blank or control character inside, ending in a slash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "src/monetisation/crosspromo/ZelvoReplies.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto reply = ZelvoInteractive::ZelvoAds::ReadBaseAddressReply(text);
    if (!reply.valid) {
        if (!reply.address.empty()) std::abort();
        return 0;
    }
    const std::string& address = reply.address;
    const bool http = address.starts_with("http://") && address.size() > 7 && address[7] != '/';
    const bool https = address.starts_with("https://") && address.size() > 8 && address[8] != '/';
    if (!http && !https) std::abort();
    if (!address.ends_with('/')) std::abort();
    for (const char c : address) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) std::abort();
    }
    const std::string_view trimmed = Trimmed(text);
    if (address != trimmed && address != std::string(trimmed) + "/") std::abort();
    return 0;
}
