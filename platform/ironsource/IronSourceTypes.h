#pragma once
// What the mediation network's client passes in and out: banner sizes and positions, the ad
// information of its events, its errors, impressions and reward placements.
#include <cstdint>
#include <string>

namespace Platform::IronSource {

// A banner size the network knows. The four sizes are shared objects of the library, like the
// real client's; SMART's adaptive flag is writable (it lets the banner take the screen's width).
class IronSourceBannerSize {
  public:
    static IronSourceBannerSize BANNER;
    static IronSourceBannerSize LARGE;
    static IronSourceBannerSize RECTANGLE;
    static IronSourceBannerSize SMART;

    IronSourceBannerSize(std::string description, int width, int height)
        : description_(std::move(description)), width_(width), height_(height) {}

    const std::string& Description() const { return description_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsAdaptive() const { return adaptive_; }
    void SetAdaptive(bool adaptive) { adaptive_ = adaptive; }

  private:
    std::string description_;
    int width_;
    int height_;
    bool adaptive_ = false;
};

inline IronSourceBannerSize IronSourceBannerSize::BANNER{"BANNER", 320, 50};
inline IronSourceBannerSize IronSourceBannerSize::LARGE{"LARGE", 320, 90};
inline IronSourceBannerSize IronSourceBannerSize::RECTANGLE{"RECTANGLE", 300, 250};
inline IronSourceBannerSize IronSourceBannerSize::SMART{"SMART", 320, 50};

enum class IronSourceBannerPosition : int32_t {
    TOP = 1,
    BOTTOM = 2,
};

// What an ad event tells about the ad: which network filled it, its eCPM as the network's
// encrypted text, and the user's country.
struct IronSourceAdInfo {
    std::string adUnit;
    std::string adNetwork;
    std::string encryptedCPM;
    std::string country;
};

struct IronSourceError {
    int code = 0;
    std::string description;

    // "code: 509, description: No ads to show", the form log lines print.
    std::string ToString() const {
        return "code: " + std::to_string(code) + ", description: " + description;
    }
};

// One ad shown, with what it earned (impression-level revenue data).
struct IronSourceImpressionData {
    std::string adUnit;
    std::string adNetwork;
    std::string country;
    double revenue = 0;  // US dollars
};

// The placement a rewarded video was shown for, with its reward.
struct IronSourcePlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

}  // namespace Platform::IronSource
