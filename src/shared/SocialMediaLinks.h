#pragma once
// The maker's social pages for one platform, opened from the main menu.
#include <string>

namespace ZelvoInteractive::Ostrel::Settings {

struct SocialMediaLinks {
    std::string Facebook;
    std::string Instagram;
    std::string Youtube;

    template <class V>
    void VisitFields(V& v) {
        v("Facebook", Facebook);
        v("Instagram", Instagram);
        v("Youtube", Youtube);
    }
};

}  // namespace ZelvoInteractive::Ostrel::Settings
