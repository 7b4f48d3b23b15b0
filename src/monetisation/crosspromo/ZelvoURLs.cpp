/*
 * Keeps the ad base address in a per-runtime slot, filled on first use from the current server
 * addresses and returned by reference, so an assignment through it lasts.
 */
#include "src/monetisation/crosspromo/ZelvoURLs.h"

#include <memory>

#include "src/shared/RuntimeScoped.h"
#include "src/shared/ServerAddresses.h"

namespace ZelvoInteractive::ZelvoAds {
namespace {

struct AdBase {
    std::string address;
};

}  // namespace

std::string& ZelvoURLs::AD_BASE() {
    std::shared_ptr<AdBase>& slot = Shared::RuntimeScoped<AdBase>::Slot();
    if (!slot) {
        slot = std::make_shared<AdBase>();
        slot->address = Shared::ServerAddresses::Current().ProductServerUrl(kAdFolder);
    }
    return slot->address;
}

}  // namespace ZelvoInteractive::ZelvoAds
