/*
 * Finds out whether the player must be asked for consent, asks if so, and then lets the mediation
 * core start. InitializePrivacy either starts the core at once, when a consent value is already
 * stored, or runs DetectRegion, whose result passes through InitializeConsent to ShowConsent or
 * HideConsent. The stored value carries the decision between these steps, and HideConsent is where
 * the detection path hands over to the core. The brand addresses are fetched by a separate routine
 * that nothing here waits for.
 */
#include "src/monetisation/mediation/Kesh_PrivacyConsent.h"

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/KeyValueStore.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "src/monetisation/mediation/ConsentDialogue.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/EnumNames.h"
#include "src/shared/ServerAddresses.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::Plexa {

using Shared::SharedUtils;
using EEARegionStatus = Kesh_PrivacyConsent::EEARegionStatus;

const char* NameOf(EEARegionStatus region) {
    switch (region) {
        case EEARegionStatus::InEEA:
            return "InEEA";
        case EEARegionStatus::NotInEEA:
            return "NotInEEA";
        case EEARegionStatus::Unknown:
            break;
    }
    // Unknown shares this return with any value outside the enum, so the caller always gets a
    // valid string.
    return "Unknown";
}

// ---- the stored value -----------------------------------------------------------------------

namespace {

// The store of the running game; none outside a runtime, where nothing is stored.
Engine::KeyValueStore* Store() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    return runtime ? &runtime->Service<Engine::KeyValueStore>() : nullptr;
}

}  // namespace

int Kesh_PrivacyConsent::StoredConsent() {
    Engine::KeyValueStore* store = Store();
    // A missing key and a missing store both read as 0, so only HasStoredConsent can tell "never
    // stored" from a stored 0.
    return store ? store->GetInt(kConsentKey, 0) : 0;
}
bool Kesh_PrivacyConsent::HasStoredConsent() {
    Engine::KeyValueStore* store = Store();
    return store && store->HasKey(kConsentKey);
}
void Kesh_PrivacyConsent::StoreConsent(int value) {
    // Without a running game the value is dropped silently, and a later StoredConsent will not
    // return it.
    if (Engine::KeyValueStore* store = Store()) store->SetInt(kConsentKey, value);
}

// ---- start ----------------------------------------------------------------------------------

void Kesh_PrivacyConsent::InitializePrivacy() {
    StartRoutine(FetchBrandURLs());
    // Built before the detection starts, so that the dialogue object is there when the region's
    // answer leads to ShowConsent.
    CreateDialogue();
    if (HasStoredConsent()) {
        SharedUtils::ShowMessage_Kesh("Region detection not required.");
        if (Plexa* core = Plexa::Instance()) core->StartMediation();
        return;
    }
    // Must come before the detection: InitializeConsent compares the stored value with this mark
    // to decide whether to show the dialogue.
    StoreConsent(kConsentPending);
    SharedUtils::ShowMessage_Kesh("Starting region detection.");
    StartRoutine(DetectRegion());
}

void Kesh_PrivacyConsent::CreateDialogue() {
    const bool portrait = SharedUtils::GameOrientation == Shared::Orientation::Portrait;
    const char* path = portrait ? kPortraitDialogue : kLandscapeDialogue;
    Engine::Runtime& runtime = GetRuntime();
    // Has is asked first, so a path without a resource becomes a null template and takes the
    // logged way out below.
    auto dialogueTemplate = runtime.Resources().Has(path)
                                ? runtime.Resources().Load<Engine::ObjectTemplate>(path)
                                : nullptr;
    if (!dialogueTemplate) {
        Engine::Log::Error(std::string("The consent dialogue \"") + path +
                           "\" is missing; consent cannot be asked in this run");
        return;
    }
    Engine::SceneObject* dialogue = runtime.Instantiate(*dialogueTemplate, &GetSceneObject());
    if (!dialogue) return;
    ConsentDialogue = dialogue;
    // The dialogue stays hidden from its creation on; only ShowConsent activates it.
    dialogue->SetActive(false);
    // The word class is needed because the member ConsentDialogue, assigned just above, hides the
    // type of the same name inside this class.
    _consent = dialogue->GetComponentInChildren<class ConsentDialogue>(true);
    // Gives the dialogue's script its way back to this component; a template without that script
    // simply stays unlinked.
    if (auto* handler = _consent.Get()) handler->SetConsentComponent(this);
}

// ---- region ---------------------------------------------------------------------------------

Engine::Routine Kesh_PrivacyConsent::DetectRegion() {
    auto request = GetRuntime().Service<Engine::HttpClient>().Get(
        Shared::ServerAddresses::Current().RegionServiceUrl());
    co_await request;
    if (request->Outcome() != Engine::HttpOutcome::Success) {
        Region = EEARegionStatus::Unknown;
        SharedUtils::ShowMessage_Kesh(
            "Region Status : Validate EEA region status via Google service error: " +
            request->ErrorText());
    } else {
        GoogleServiceResponse response;
        std::string error;
        if (!Engine::ReadJson(request->Text(), response, &error)) {
            // The engine's reader reports instead of throwing; the line is the same.
            Region = EEARegionStatus::Unknown;
            SharedUtils::ShowMessage_Kesh(
                "Region Status : Validate EEA region status via Google service error: " + error);
        } else {
            Region = !response.is_request_in_eea_or_unknown ? EEARegionStatus::Unknown
                     : response.IsFromEEA()                 ? EEARegionStatus::InEEA
                                                            : EEARegionStatus::NotInEEA;
            SharedUtils::ShowMessage_Kesh(std::string("Region Status : ") + NameOf(Region));
        }
    }
    // Reached after a failed request and an unreadable reply as well, so the start-up goes on
    // whatever the region service does.
    InitializeConsent();
}

void Kesh_PrivacyConsent::InitializeConsent() {
    // Called for its side effect, with the result ignored. With InEEA the pending mark stays, so
    // the check below shows the dialogue; with NotInEEA the mark is overwritten by kConsentGiven
    // and the check goes to HideConsent, which starts the mediation.
    IsConsentRequired();
    if (StoredConsent() == kConsentPending) {
        ShowConsent();
    } else {
        HideConsent();
    }
}

bool Kesh_PrivacyConsent::IsConsentRequired() {
    if (Region == EEARegionStatus::InEEA) return true;
    StoreConsent(kConsentGiven);
    return false;
}

// ---- the dialogue ---------------------------------------------------------------------------

bool Kesh_PrivacyConsent::IsDialogueShown() const {
    // Before CreateDialogue has run, or once the object is gone, Get gives null and the dialogue
    // counts as not shown.
    Engine::SceneObject* dialogue = ConsentDialogue.Get();
    return dialogue && dialogue->ActiveSelf();
}

void Kesh_PrivacyConsent::ShowConsent() {
    if (Engine::SceneObject* dialogue = ConsentDialogue.Get()) dialogue->SetActive(true);
    Engine::Time& time = GetRuntime().GetTime();
    // Only the first call saves the scale. A repeated call while the dialogue is open would
    // otherwise save kDialogueTimeScale itself, and HideConsent would then restore that instead
    // of, say, the game's 1.
    if (!scaleBeforeDialogue_) scaleBeforeDialogue_ = time.timeScale;
    time.timeScale = kDialogueTimeScale;
}

void Kesh_PrivacyConsent::HideConsent() {
    if (Engine::SceneObject* dialogue = ConsentDialogue.Get()) dialogue->SetActive(false);
    // Empty when the dialogue was never shown, as for a player outside the region; the time scale
    // is then left alone.
    if (scaleBeforeDialogue_) {
        Engine::Time& time = GetRuntime().GetTime();
        // Something else that changed the scale meanwhile (a pause menu) keeps its own.
        if (time.timeScale == kDialogueTimeScale) time.timeScale = *scaleBeforeDialogue_;
        // Emptied even when the scale was not restored, so that the next ShowConsent saves the
        // scale in force at that time.
        scaleBeforeDialogue_.reset();
    }
    // Runs whether or not a dialogue was open. The consent is passed on before the start, so the
    // core has it when mediation begins.
    if (Plexa* core = Plexa::Instance()) {
        core->SetGDPRConsent();
        core->StartMediation();
    }
}

// ---- brand addresses ------------------------------------------------------------------------

Engine::Routine Kesh_PrivacyConsent::FetchBrandURLs() {
    SharedUtils::ShowMessage_Kesh("Fetching brand urls for privacy and terms of service.");
    auto request = GetRuntime().Service<Engine::HttpClient>().Post(
        Shared::ServerAddresses::Current().ProductServerUrl("kesh/fetchPrivacyURL.php"),
        {{"Signature", SharedUtils::Signature}, {"Brand", Shared::NameOf(SharedUtils::Brand)}});
    co_await request;
    if (request->Outcome() != Engine::HttpOutcome::Success) {
        SharedUtils::ShowError_Kesh(request->ErrorText());
        co_return;
    }
    // A request can succeed and still carry an error in its body, so the text is checked before it
    // is parsed.
    if (SharedUtils::HasError_Kesh(request->Text())) co_return;
    // Read into a local record first, so a failed parse leaves privacyURL and tosURL as they were;
    // the earlier exits do the same.
    brandURLs urls;
    if (!Engine::ReadJson(request->Text(), urls)) co_return;
    privacyURL = urls.PrivacyPolicy;
    tosURL = urls.TOS;
}

}  // namespace ZelvoInteractive::Plexa
