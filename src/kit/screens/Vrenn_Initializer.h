#pragma once
// Wakes at launch and fetches the project's remote data from the maker's product server: the
// project record (advertising, cross-promotion, test and logging switches, campaign choice),
// then the ad placements. Both replies are applied to the project settings, and the mediation
// core is started after each project record attempt (it ignores repeated starts).
//
// Without a reply (no network, no server address) the project record is asked again every 30
// seconds of real time, without end; the placements are asked once, after a record arrived. An
// error reply, or one that does not read as its record, leaves the authored settings in force.
// The component persists across scene loads, so the requests finish whatever screen shows, and
// exists once: a later copy destroys its own object when it wakes.
//
// Every line goes through the game kit's log channel (written only while logging is on).
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/shared/AdPlacements.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class Vrenn_Initializer : public Engine::Component {
  public:
    using Form = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* kProjectPath = "vrenn/fetchproject.php";
    static constexpr const char* kPlacementsPath = "vrenn/fetchadplacements.php";
    // Real seconds between project record attempts that got no reply.
    static constexpr float kRetrySeconds = 30;

    // The project record reply; members missing from it keep these values.
    struct VrennVariables {
        bool TestAds = false;
        bool ShowAds = true;
        bool ShowCrossPromo = false;
        bool EnableLog = false;
        int32_t CampaignType = 0;
        int32_t CampaignOverride = 0;

        template <class V>
        void VisitFields(V& v) {
            v("TestAds", TestAds);
            v("ShowAds", ShowAds);
            v("ShowCrossPromo", ShowCrossPromo);
            v("EnableLog", EnableLog);
            v("CampaignType", CampaignType);
            v("CampaignOverride", CampaignOverride);
        }
    };

    // One element of the placements reply's "Data" list.
    struct AdPlacementsServer {
        std::string Placement;
        std::string PlacementType;
        int32_t Use = 0;

        template <class V>
        void VisitFields(V& v) {
            v("Placement", Placement);
            v("PlacementType", PlacementType);
            v("Use", Use);
        }
    };

    static Vrenn_Initializer* Instance();

    // ---- the exchanges, apart from the component ----
    // "ProjectId", "Signature", "Version", "Platform", in that order.
    static Form ProjectRecordForm(std::string_view version);
    // "ProjectId", "Signature", "Platform".
    static Form PlacementsForm();
    // The record, or nothing for an error reply: one the error test recognises, an empty one,
    // or one that is not a JSON object with members of the record's types.
    static std::optional<VrennVariables> ReadProjectRecord(std::string_view reply);
    // The placements, or nothing for an error reply ("failed" is not tested here), a reply
    // without a "Data" list, or one naming a placement or kind that does not exist: a bad
    // element rejects the whole list.
    static std::optional<std::vector<Settings::AdPlacements>> ReadPlacements(
        std::string_view reply);

    // ---- state, for tests and the state dump ----
    // Project record requests sent so far.
    int projectRecordAttempts = 0;
    bool projectRecordFetched = false;
    bool placementsFetched = false;

    void Wake() override;
    void OnDestroy() override;

  private:
    Engine::Routine FetchProjectRecord(float wait);
    Engine::Routine FetchPlacements();
    bool ProjectIdAssigned() const;
    static void StartMediationCore();

    static inline Engine::Ref<Vrenn_Initializer> instance_;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
