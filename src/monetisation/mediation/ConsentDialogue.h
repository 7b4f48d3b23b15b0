#pragma once
// The consent dialogue's handler component. Its four buttons are scene objects named after the
// handler they call, so players, scripts and tests press them by name.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZelvoInteractive::Plexa {

class Kesh_PrivacyConsent;

class ConsentDialogue : public Engine::Component {
  public:
    Engine::Ref<Kesh_PrivacyConsent> _Privacy;

    void SetConsentComponent(Kesh_PrivacyConsent* privacy);
    // Stores consent as given, then hides the dialogue.
    void AcceptConsentStatus();
    // Hides the dialogue and leaves the stored value as it is.
    void CloseConsentDialogue();
    // Open the brand's addresses in the system's browser.
    void OpenPrivacyURL();
    void OpenTermsofServiceURL();
};

}  // namespace ZelvoInteractive::Plexa
