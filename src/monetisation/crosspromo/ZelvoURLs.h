#pragma once
// Where the house-ad files are: the ad base address, which start-up takes from the product
// server. Until then it is the product server's own ad folder. One per runtime.
#include <string>

namespace ZelvoInteractive::ZelvoAds {

class ZelvoURLs {
  public:
    // The folder of the ad files below a base address.
    static constexpr const char* kAdFolder = "zelvoads/ads/";

    // Ends in "zelvoads/ads/"; a file's address is this followed by its link.
    static std::string& AD_BASE();
};

}  // namespace ZelvoInteractive::ZelvoAds
