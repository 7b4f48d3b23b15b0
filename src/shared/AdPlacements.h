#pragma once
// One ad placement of the project: whether it is used and which kind of ad it shows. The ads
// facade decides from it whether and how a placement shows an ad.
#include "src/shared/PlacementNames.h"
#include "src/shared/PlacementTypes.h"

namespace ZelvoInteractive::Ostrel::Settings {

struct AdPlacements {
    AdPlacements() = default;
    AdPlacements(bool use, Shared::PlacementNames placementName,
                 Shared::PlacementTypes placementType)
        : Use(use), PlacementName(placementName), PlacementType(placementType) {}

    bool Use = false;
    Shared::PlacementNames PlacementName = Shared::PlacementNames::MainMenu;
    Shared::PlacementTypes PlacementType = Shared::PlacementTypes::Network;

    bool operator==(const AdPlacements&) const = default;

    template <class V>
    void VisitFields(V& v) {
        v("Use", Use);
        v("PlacementName", PlacementName);
        v("PlacementType", PlacementType);
    }
};

}  // namespace ZelvoInteractive::Ostrel::Settings
