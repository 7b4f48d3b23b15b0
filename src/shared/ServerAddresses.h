#pragma once
// Where the maker's product server and the ad service's region check are for this run.
//
// The game sets the product server from its command line (--server). The region check is the
// product server's own region endpoint unless it is set apart. Without an address the requests
// fail as they would without a network, and the kits take their documented fallbacks.
// One set per runtime (the game's whole process); main thread only.
#include <string>
#include <string_view>

namespace ZelvoInteractive::Shared {

struct ServerAddresses {
    // Base address of the product server, with or without a final slash.
    std::string productServer;
    // Full address of the region check; empty: the product server's "getconfig/pubvendors".
    std::string regionService;

    static ServerAddresses& Current();

    // `path` below the product server; empty when there is no server address.
    std::string ProductServerUrl(std::string_view path) const;
    std::string RegionServiceUrl() const;
};

}  // namespace ZelvoInteractive::Shared
