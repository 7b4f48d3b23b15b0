#pragma once
// The cross-promotion service's records: the three kinds of rows the product server sends,
// and the inventory entry built from them for each promoted project.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZelvoInteractive::ZelvoAds {

// One promoted project. The server names the member "Id"; the reply reader renames it.
struct CrossPromoId {
    int32_t Project = 0;

    template <class V>
    void VisitFields(V& v) {
        v("Project", Project);
    }
};

// One promo message of a project.
struct PromoText {
    int32_t Project = 0;
    std::string PromoMessage;

    template <class V>
    void VisitFields(V& v) {
        v("Project", Project);
        v("PromoMessage", PromoMessage);
    }
};

// One creative file of a project: `FileLink` is the file's path below the ad base ("7/icon.png"),
// `DownloadLink` the store page a click opens, `Name` the app's display name.
struct CrossPromoURL {
    std::string Name;
    int32_t Project = 0;
    int32_t AdType = 0;  // an AdTypes value
    std::string FileLink;
    std::string DownloadLink;

    template <class V>
    void VisitFields(V& v) {
        v("Name", Name);
        v("Project", Project);
        v("AdType", AdType);
        v("FileLink", FileLink);
        v("DownloadLink", DownloadLink);
    }
};

// The inventory entry of one promoted project; its index in the inventory is its ad index.
// The creative counters start at -1, so the first request of a kind takes element 0.
struct AdData {
    int32_t project = 0;
    // Every promo message of the project in server order; none when it has none.
    std::optional<std::vector<std::string>> promoMessage;
    // From the project's first creative row.
    std::string name;
    std::string downloadLink;
    // The last icon row's file; none when the project has no icon row.
    std::optional<std::string> iconFileLink;
    std::vector<std::string> interstitialFileLink;
    int32_t interstitialFileCounter = -1;
    std::vector<std::string> videoFileLink;
    int32_t videoFileCounter = -1;
    std::vector<std::string> interstitialVideoLink;
    int32_t interstitialVideoCounter = -1;
};

}  // namespace ZelvoInteractive::ZelvoAds
