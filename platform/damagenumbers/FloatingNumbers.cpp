/*
 * Shows short-lived texts as child objects of this one, each tracked by an entry holding its
 * label, starting point, style index and age. Show formats a number and hands it to ShowText,
 * which makes room, builds the label and places it at once. From then on LateUpdate ages each
 * entry, and either places it again or removes it once its lifetime is over. Entries are kept in
 * order of creation, so index 0 is the oldest.
 */
#include "platform/damagenumbers/FloatingNumbers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/InterfaceSystem.h"
#include "engine/interface/Text.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "platform/damagenumbers/CompactNumber.h"

namespace Platform::DamageNumbers {
namespace {

constexpr Engine::Vector2 kLabelSize{320, 90};

}  // namespace

void FloatingNumbers::Show(double value, const Engine::Vector3& worldPosition,
                           std::string_view style) {
    // Only the warning is given here; FormatCompact itself turns such a value into "0".
    if (!std::isfinite(value))
        Engine::Log::Warning("Floating numbers on \"" + Name() +
                             "\": a value that is not a number is shown as 0");
    ShowText(FormatCompact(value), worldPosition, style);
}

void FloatingNumbers::ShowText(std::string text, const Engine::Vector3& worldPosition,
                               std::string_view style) {
    if (!Engine::RootCanvasOf(GetSceneObject())) {
        Engine::Log::Warning("Floating numbers on \"" + Name() +
                             "\" are on no canvas; nothing is shown");
        return;
    }
    // The limit is taken as at least 1, so a maxShown of 0 still shows the newest text. The loop,
    // rather than a single removal, also catches up after maxShown was lowered.
    while (!shown_.empty() && shown_.size() >= std::max<size_t>(maxShown, 1))
        Remove(0);
    // The style is looked up before the reference is taken, because StyleIndex may append to the
    // styles and so move them in memory.
    const size_t index = StyleIndex(style);
    const NumberStyle& look = styles[index];
    Engine::SceneObject* label = GetRuntime().CreateObject("FloatingNumber", &GetSceneObject());
    label->AddComponent<Engine::InterfaceRect>()->Place({0, 0}, {0, 0}, kLabelSize);
    auto* shownText = label->AddComponent<Engine::Text>();
    shownText->SetText(std::move(text));
    shownText->SetColor(look.color);
    shownText->SetFontSize(look.fontSize);
    shownText->SetWrapping(false);
    shownText->SetCatchesPointer(false);
    shown_.push_back({label, worldPosition, index, 0});
    Place(shown_.back());
}

// Looks for the exact name first, then for "default", and as a last resort appends a fresh default
// style. The result is therefore a valid index into the styles at that moment.
size_t FloatingNumbers::StyleIndex(std::string_view name) {
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i].name == name) return i;
    }
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i].name == "default") {
            if (std::find(warnedStyles_.begin(), warnedStyles_.end(), name) ==
                warnedStyles_.end()) {
                warnedStyles_.emplace_back(name);
                Engine::Log::Warning("Floating numbers on \"" + Name() + "\" have no style \"" +
                                     std::string(name) + "\"; using \"default\"");
            }
            return i;
        }
    }
    // "default" was removed by hand: put it back, so every request has a look.
    styles.push_back(NumberStyle{});
    return styles.size() - 1;
}

const Engine::Text* FloatingNumbers::ShownText(size_t index) const {
    if (index >= shown_.size() || !shown_[index].label) return nullptr;
    return shown_[index].label->GetComponent<Engine::Text>();
}

Engine::Vector3 FloatingNumbers::ShownPosition(size_t index) const {
    if (index >= shown_.size()) return {};
    const Shown& shown = shown_[index];
    return shown.start + Engine::Vector3::Up() * (styles[shown.style].riseSpeed * shown.age);
}

void FloatingNumbers::LateUpdate() {
    const float dt = GetRuntime().GetTime().deltaTime;
    // Runs from the back because Remove erases from the list: the entries still to be visited keep
    // their indices.
    for (size_t i = shown_.size(); i-- > 0;) {
        shown_[i].age += dt;
        if (!shown_[i].label || shown_[i].age >= styles[shown_[i].style].lifetime) {
            Remove(i);
            continue;
        }
        Place(shown_[i]);
    }
}

// Without a label, canvas or active camera the text stays as it was, but its age still grows in
// LateUpdate, so it expires on time.
void FloatingNumbers::Place(Shown& shown) {
    Engine::SceneObject* label = shown.label.Get();
    const Engine::Canvas* canvas = Engine::RootCanvasOf(GetSceneObject());
    const Engine::Camera* camera = Engine::ActiveCamera(GetRuntime());
    if (!label || !canvas || !camera) return;
    const NumberStyle& look = styles[shown.style];
    const auto& interface = GetRuntime().Service<Engine::InterfaceSystem>();
    const Engine::Vector3 world =
        shown.start + Engine::Vector3::Up() * (look.riseSpeed * shown.age);
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world, interface.ScreenSize());
    label->SetActive(screen.z > 0);
    label->GetComponent<Engine::InterfaceRect>()->MoveCentreTo(
        canvas->ScreenToCanvas({screen.x, screen.y}, interface.ScreenSize()));
    // Full strength for the first half of its life, then fading to nothing.
    const float life = std::max(look.lifetime, 1e-3f);
    Engine::Color color = look.color;
    // With a lifetime of 1, age 0.25 gives 1.5, held to 1, and age 0.75 gives 0.5. The fade starts
    // from the style's own alpha each time, so it does not build up from frame to frame.
    color.a *= std::clamp(2 * (1 - shown.age / life), 0.0f, 1.0f);
    label->GetComponent<Engine::Text>()->SetColor(color);
}

// The label may already be gone; its entry is erased either way.
void FloatingNumbers::Remove(size_t index) {
    if (Engine::SceneObject* label = shown_[index].label.Get()) GetRuntime().Destroy(label);
    shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(index));
}

void FloatingNumbers::OnDestroy() {
    shown_.clear();
}

}  // namespace Platform::DamageNumbers
