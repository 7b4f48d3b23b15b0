/*
 * Keeps one address set per runtime, created empty on first use, and builds request addresses from
 * it.
 */
#include "src/shared/ServerAddresses.h"

#include <memory>

#include "src/shared/RuntimeScoped.h"

namespace ZelvoInteractive::Shared {

ServerAddresses& ServerAddresses::Current() {
    std::shared_ptr<ServerAddresses>& slot = RuntimeScoped<ServerAddresses>::Slot();
    if (!slot) slot = std::make_shared<ServerAddresses>();
    return *slot;
}

std::string ServerAddresses::ProductServerUrl(std::string_view path) const {
    // Without a base the result is empty, never a bare path.
    if (productServer.empty()) return {};
    // Both "host/api" and "host/api/" with path "x" give "host/api/x".
    const bool slash = productServer.back() == '/';
    return productServer + (slash ? "" : "/") + std::string(path);
}

std::string ServerAddresses::RegionServiceUrl() const {
    return regionService.empty() ? ProductServerUrl("getconfig/pubvendors") : regionService;
}

}  // namespace ZelvoInteractive::Shared
