// The tweens of plain values: a picture's fill, a material's alpha, and any float behind a
// getter and a setter.
#include <memory>

#include "engine/log/Log.h"
#include "platform/tween/TweenFactory.h"

namespace Platform {

// The getter and setter are called unchecked; the tween stops only through its owner, which the
// core tests before each step.
Tween Tween::To(Engine::SceneObject& owner, std::function<float()> get,
                std::function<void(float)> set, float to, float duration) {
    if (!get || !set) {
        Engine::Log::Warning("A value tween of \"" + owner.Name() +
                             "\" needs a getter and a setter; no tween is made");
        return {};
    }
    if (!TweenFactory::CheckFinite(to, "A value", owner)) return {};
    auto from = std::make_shared<float>();
    auto begin = [from, get] {
        *from = get();
        return true;
    };
    // From 2 to 10, an eased t of 0.75 sets 8.
    auto apply = [from, to, set](float t) {
        set(*from + (to - *from) * t);
        return true;
    };
    return TweenFactory::Make(owner, duration, begin, apply);
}

Tween Tween::Fill(Engine::Picture& picture, float to, float duration) {
    Engine::SceneObject& owner = picture.GetSceneObject();
    if (!TweenFactory::CheckFinite(to, "A fill", owner)) return {};
    auto from = std::make_shared<float>();
    // Refers to the picture itself, not just its object, so the tween also ends if the picture
    // alone goes.
    Engine::Ref<Engine::Picture> ref(&picture);
    auto begin = [ref, from] {
        if (!ref) return false;
        *from = ref->FillAmount();
        return true;
    };
    auto apply = [ref, from, to](float t) {
        if (!ref) return false;
        ref->SetFillAmount(*from + (to - *from) * t);
        return true;
    };
    return TweenFactory::Make(owner, duration, begin, apply);
}

// Builds on the getter and setter tween, which also checks the target alpha. Both lambdas hold the
// material's shared pointer, so it lives at least as long as the tween.
Tween Tween::FadeAlpha(Engine::SceneObject& owner, std::shared_ptr<Engine::Material> material,
                       float to, float duration) {
    if (!material) {
        Engine::Log::Warning("A fade tween of \"" + owner.Name() +
                             "\" has no material; no tween is made");
        return {};
    }
    auto get = [material] { return material->GetColor().a; };
    auto set = [material](float alpha) {
        // Reads the colour afresh at each step and replaces only its alpha, so changes made to
        // red, green or blue during the fade are kept.
        Engine::Color color = material->GetColor();
        color.a = alpha;
        material->SetColor(color);
    };
    return To(owner, get, set, to, duration);
}

}  // namespace Platform
