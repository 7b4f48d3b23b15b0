#pragma once
// Settles the user's consent to personalised ads before the mediation network starts.
//
// The stored value "ConsentGiven" (the engine's key-value store) decides the path: absent, the
// region is asked once (the ad service's region check); outside the EEA or when the region
// cannot be told, consent counts as given (1); inside, the consent dialogue shows and the game
// runs at a thousandth of its speed until a button hides it; 2 means "settling, no consent".
// Every hide of the dialogue (re)starts the mediation chain with the consent then stored. The
// brand's privacy-policy and terms addresses for the dialogue's links come from the product
// server alongside.
//
// Hiding the dialogue puts back the time scale it found when it opened, and only while the
// scale is still the dialogue's own, so a pause menu or end panel behind it stays paused.
// Log lines go through SharedUtils::ShowMessage_Kesh. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZelvoInteractive::Plexa {

class ConsentDialogue;

class Kesh_PrivacyConsent : public Engine::Component {
  public:
    static constexpr const char* kConsentKey = "ConsentGiven";
    static constexpr int kConsentGiven = 1;
    static constexpr int kConsentPending = 2;
    static constexpr const char* kLandscapeDialogue =
        "ZelvoInteractive/Plexa/Privacy/Prefabs/Consent-Dialogue (Landscape)";
    static constexpr const char* kPortraitDialogue =
        "ZelvoInteractive/Plexa/Privacy/Prefabs/Consent-Dialogue (Portrait)";
    // A thousandth of normal speed while the dialogue waits for an answer.
    static constexpr float kDialogueTimeScale = 0.001f;

    enum class EEARegionStatus : int32_t { Unknown = 0, InEEA = 1, NotInEEA = 2 };

    struct brandURLs {  // NOLINT(readability-identifier-naming): the maker's name
        std::string PrivacyPolicy;
        std::string TOS;
        template <class V>
        void VisitFields(V& v) {
            v("PrivacyPolicy", PrivacyPolicy);
            v("TOS", TOS);
        }
    };

    struct GoogleServiceResponse {
        std::optional<bool> is_request_in_eea_or_unknown;
        bool IsFromEEA() const { return is_request_in_eea_or_unknown.value_or(false); }
        template <class V>
        void VisitFields(V& v) {
            v("is_request_in_eea_or_unknown", is_request_in_eea_or_unknown);
        }
    };

    // ---- fields ----
    Engine::Ref<Engine::SceneObject> ConsentDialogue;
    Engine::Ref<class ConsentDialogue> _consent;
    EEARegionStatus Region = EEARegionStatus::Unknown;
    std::string privacyURL;
    std::string tosURL;

    void InitializePrivacy();
    // Stores consent as given (and answers false) outside the EEA or when the region is
    // unknown; true inside the EEA.
    bool IsConsentRequired();
    void ShowConsent();
    void HideConsent();

    // The stored value; 0 when there is none.
    static int StoredConsent();
    static bool HasStoredConsent();
    static void StoreConsent(int value);

    bool IsDialogueShown() const;

  private:
    Engine::Routine DetectRegion();
    Engine::Routine FetchBrandURLs();
    void CreateDialogue();
    void InitializeConsent();

    // The time scale the dialogue found when it opened; empty while it is hidden.
    std::optional<float> scaleBeforeDialogue_;
};

const char* NameOf(Kesh_PrivacyConsent::EEARegionStatus region);

}  // namespace ZelvoInteractive::Plexa
