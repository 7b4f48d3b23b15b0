/*
 * Gives the concrete house-ad views their common behaviour: opening the store, reporting to the
 * mediation core, filling in ratings and binding buttons. A derived view supplies its kind and
 * elements through the virtual methods, and the helpers here work on whatever it passes in.
 * Elements a template lacks arrive as null and are skipped, so one view class can serve templates
 * with fewer elements.
 */
#include "src/monetisation/crosspromo/ZelvoAdView.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "src/monetisation/crosspromo/ZelvoUtils.h"
#include "src/monetisation/mediation/Plexa.h"

namespace ZelvoInteractive::ZelvoAds {
namespace {

// The purpose of the runtime's random source that draws the invented ratings.
constexpr const char* kRatingPurpose = "house-ad ratings";

}  // namespace

void ZelvoAdView::OpenURL() {
    GetRuntime().Service<Engine::Application>().OpenUrl(appURL);
    // The core is looked up at each report; without one the store page still opens and the click
    // goes unreported.
    if (Plexa::Plexa* core = Plexa::Plexa::Instance())
        core->CrossPromoAdClicked(ReportedType(), appName);
}

void ZelvoAdView::ReportDisplay() {
    if (Plexa::Plexa* core = Plexa::Plexa::Instance())
        core->CrossPromoAdDisplayed(ReportedType(), appName);
}

void ZelvoAdView::DrawRating(Engine::Picture* fill, Engine::Text* value) {
    // Both values are drawn before the null checks, so a template without stars or text advances
    // the generator just as a full one does.
    std::mt19937& random = GetRuntime().Service<Engine::RandomSource>().Generator(kRatingPurpose);
    const float share = ZelvoUtils::GetAppRatingFill(random);
    const std::string text = ZelvoUtils::GetAppRatingValue(random);
    if (fill) fill->SetFillAmount(share);
    SetText(value, text);
}

void ZelvoAdView::Bind(Engine::Button* button, Engine::CallbackId& binding,
                       std::function<void()> handler) {
    if (!button) return;
    // Zero means nothing is bound yet. A kept view binds again at later showings, and without this
    // removal one click would run the old handlers too. `binding` must have come from this same
    // button.
    if (binding != 0) button->RemoveClickHandler(binding);
    // Owned by the view: a button that outlives it never calls into a destroyed view.
    binding = button->OnClick().Add(*this, std::move(handler));
}

void ZelvoAdView::SetText(Engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void ZelvoAdView::Show(Engine::Picture* picture, std::shared_ptr<Engine::Resource> image) {
    if (picture) picture->SetImage(std::move(image));
}

std::string ZelvoAdView::CloseButtonState() const {
    const Engine::Button* close = CloseButton();
    if (!close) return "none";
    // Being hidden is tested before being locked, so a locked button under an inactive parent
    // reads "hidden".
    if (!close->GetSceneObject().ActiveInHierarchy()) return "hidden";
    return close->IsInteractable() ? "ready" : "locked";
}

void SetShown(Engine::Component* element, bool shown) {
    // Passes the element's object to the overload below, which changes the whole object's active
    // state, not just this component's.
    if (element) SetShown(&element->GetSceneObject(), shown);
}

void SetShown(Engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace ZelvoInteractive::ZelvoAds
