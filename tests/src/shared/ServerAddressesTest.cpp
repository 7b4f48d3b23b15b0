/*
 * Sets the shared server addresses by hand and checks the request addresses built from them. The
 * values belong to the current runtime, so a new one starts without them.
 */
#include "src/shared/ServerAddresses.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace {

using ZelvoInteractive::Shared::ServerAddresses;

TEST(ServerAddressesTest, PathsJoinTheBaseWithOneSlashAndNoBaseMeansNoAddress) {
    Engine::Runtime runtime;
    ServerAddresses& addresses = ServerAddresses::Current();
    EXPECT_EQ(addresses.ProductServerUrl("kesh/fetchPrivacyURL.php"), "");
    EXPECT_EQ(addresses.RegionServiceUrl(), "");
    for (const char* base : {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"}) {
        SCOPED_TRACE(base);
        addresses.productServer = base;
        EXPECT_EQ(addresses.ProductServerUrl("kesh/fetchPrivacyURL.php"),
                  "http://127.0.0.1:8080/kesh/fetchPrivacyURL.php");
        EXPECT_EQ(addresses.RegionServiceUrl(), "http://127.0.0.1:8080/getconfig/pubvendors");
    }
    // An explicit region address wins over the one derived from productServer and is used whole,
    // without a path being appended.
    addresses.regionService = "https://region.example/getconfig/pubvendors";
    EXPECT_EQ(addresses.RegionServiceUrl(), "https://region.example/getconfig/pubvendors");
    // Each runtime (each run of the game) starts without addresses.
    Engine::Runtime next;
    EXPECT_EQ(ServerAddresses::Current().productServer, "");
}

}  // namespace
