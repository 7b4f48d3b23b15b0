#pragma once
// The records of the mediation library: the identifiers and banner rows the product server
// sends for a project, and the AdMob ad units they fill.
#include <array>
#include <cstdint>
#include <string>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Plexa {

// The raw identifiers of one store platform, as last received from the server. Each field is
// named after the "Network" text of the identifier row that sets it.
struct AdIds {
    std::string ISKey;
    std::string AdmobAppId;
    std::string FBAppId;
    std::string GAGameKey;
    std::string GASecretKey;
    std::string FPGameId;
    std::string FPAPIKey;
    std::string AdmobBannerid;
    std::string AdmobInterstitialid;
    std::string AdmobRewardedid;
    std::string AdmobAppOpenid;
    std::string AdmobNativeid;
    std::string AdmobMrecid;

    AdIds() = default;
    AdIds(std::string ISKey_, std::string AdmobAppId_, std::string FBAppId_, std::string GAGameKey_,
          std::string GASecretKey_, std::string FPGameId_, std::string FPAPIKey_,
          std::string AdmobBannerid_, std::string AdmobInterstitialid_,
          std::string AdmobRewardedid_, std::string AdmobAppOpenid_, std::string AdmobNativeid_,
          std::string AdmobMrecid_);

    // The field a row's "Network" text names, exactly and case-sensitively; null for any
    // other text.
    std::string* FieldNamed(const std::string& network);

    bool operator==(const AdIds&) const = default;

    template <class V>
    void VisitFields(V& v) {
        v("ISKey", ISKey);
        v("AdmobAppId", AdmobAppId);
        v("FBAppId", FBAppId);
        v("GAGameKey", GAGameKey);
        v("GASecretKey", GASecretKey);
        v("FPGameId", FPGameId);
        v("FPAPIKey", FPAPIKey);
        v("AdmobBannerid", AdmobBannerid);
        v("AdmobInterstitialid", AdmobInterstitialid);
        v("AdmobRewardedid", AdmobRewardedid);
        v("AdmobAppOpenid", AdmobAppOpenid);
        v("AdmobNativeid", AdmobNativeid);
        v("AdmobMrecid", AdmobMrecid);
    }
};

// One identifier row of the server's reply.
struct AdIdData {
    std::string Platform;
    std::string Network;
    std::string AdKey;

    template <class V>
    void VisitFields(V& v) {
        v("Platform", Platform);
        v("Network", Network);
        v("AdKey", AdKey);
    }
};

struct AdMobAdUnits {
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardedVideoId;
    std::string AppOpenId;
    std::string NativeId;
    std::string MrecId;

    bool operator==(const AdMobAdUnits&) const = default;

    template <class V>
    void VisitFields(V& v) {
        v("BannerId", BannerId);
        v("InterstitialId", InterstitialId);
        v("RewardedVideoId", RewardedVideoId);
        v("AppOpenId", AppOpenId);
        v("NativeId", NativeId);
        v("MrecId", MrecId);
    }
};

// One banner and pacing row of the server's reply, per store platform.
struct BannerData {
    std::string Platform;
    // A BannerSizes value.
    int32_t BannerSize = 0;
    // 1 top, 2 bottom.
    int32_t BannerPosition = 0;
    // Seconds between interstitials.
    float AdTimer = 0;

    bool operator==(const BannerData&) const = default;

    template <class V>
    void VisitFields(V& v) {
        v("Platform", Platform);
        v("BannerSize", BannerSize);
        v("BannerPosition", BannerPosition);
        v("AdTimer", AdTimer);
    }
};

enum class BannerSizes : int32_t {
    LARGE = 1,
    RECTANGLE = 2,
    BANNER = 3,
    SMART = 4,
};

constexpr std::array<Shared::EnumEntry<BannerSizes>, 4> EnumEntries(BannerSizes) {
    return {{
        {BannerSizes::LARGE, "LARGE"},
        {BannerSizes::RECTANGLE, "RECTANGLE"},
        {BannerSizes::BANNER, "BANNER"},
        {BannerSizes::SMART, "SMART"},
    }};
}

}  // namespace ZelvoInteractive::Plexa
