#pragma once
// A mediation network key for one store platform, as the build tooling hands it to the
// mediation settings (KeshSettings::OverrideMediationKeys).
#include <string>

namespace ZelvoInteractive::Shared {

struct MediationData {
    std::string MediationKey;
    // "Google", "Amazon" or "Apple"; other texts are ignored.
    std::string Platform;

    template <class V>
    void VisitFields(V& v) {
        v("MediationKey", MediationKey);
        v("Platform", Platform);
    }
};

}  // namespace ZelvoInteractive::Shared
