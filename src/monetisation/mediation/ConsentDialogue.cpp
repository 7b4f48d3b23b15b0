/*
 * Carries out the consent dialogue's button presses on the linked consent component, which is
 * fetched from its Ref at each press; when there is none, nothing is hidden or opened.
 */
#include "src/monetisation/mediation/ConsentDialogue.h"

#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "src/monetisation/mediation/Kesh_PrivacyConsent.h"

namespace ZelvoInteractive::Plexa {

void ConsentDialogue::SetConsentComponent(Kesh_PrivacyConsent* privacy) {
    _Privacy = privacy;
}

void ConsentDialogue::AcceptConsentStatus() {
    // Storing needs no linked component, so consent is kept even when there is no dialogue to
    // hide.
    Kesh_PrivacyConsent::StoreConsent(Kesh_PrivacyConsent::kConsentGiven);
    if (Kesh_PrivacyConsent* privacy = _Privacy.Get()) privacy->HideConsent();
}

void ConsentDialogue::CloseConsentDialogue() {
    if (Kesh_PrivacyConsent* privacy = _Privacy.Get()) privacy->HideConsent();
}

void ConsentDialogue::OpenPrivacyURL() {
    if (Kesh_PrivacyConsent* privacy = _Privacy.Get())
        GetRuntime().Service<Engine::Application>().OpenUrl(privacy->privacyURL);
}

void ConsentDialogue::OpenTermsofServiceURL() {
    if (Kesh_PrivacyConsent* privacy = _Privacy.Get())
        GetRuntime().Service<Engine::Application>().OpenUrl(privacy->tosURL);
}

}  // namespace ZelvoInteractive::Plexa
