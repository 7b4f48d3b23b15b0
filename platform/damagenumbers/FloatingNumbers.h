#pragma once
// The floating damage-number display: each hit shows as a text that rises from a point in the
// world and fades out, in a named style. The display draws its texts on its own canvas (the
// canvas on its object); each frame, after everything has moved, it places every text where
// its point shows on screen, and hides texts whose point is behind the camera.
//
// The style "default" always exists. Asking for a style the display lacks uses "default"
// (one warning per name). A value that is not a number shows as 0, with a warning.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Text;
}

namespace Platform::DamageNumbers {

struct NumberStyle {
    std::string name = "default";
    Engine::Color color{1, 0.85f, 0.2f, 1};
    // Canvas pixels.
    float fontSize = 48;
    // Metres per second the text rises.
    float riseSpeed = 1.5f;
    // Seconds from appearing to gone; it fades over the second half.
    float lifetime = 1;
};

class FloatingNumbers : public Engine::Component {
  public:
    std::vector<NumberStyle> styles{NumberStyle{}};
    // The oldest text goes when a new one would pass this many.
    size_t maxShown = 64;

    void Show(double value, const Engine::Vector3& worldPosition,
              std::string_view style = "default");
    // Any text (a miss, a critical hit).
    void ShowText(std::string text, const Engine::Vector3& worldPosition,
                  std::string_view style = "default");

    // The texts on their way, oldest first.
    size_t ShownCount() const { return shown_.size(); }
    const Engine::Text* ShownText(size_t index) const;
    // Where the text's point is now in the world.
    Engine::Vector3 ShownPosition(size_t index) const;

    void LateUpdate() override;
    void OnDestroy() override;

  private:
    struct Shown {
        Engine::Ref<Engine::SceneObject> label;
        Engine::Vector3 start;
        size_t style = 0;
        float age = 0;
    };
    size_t StyleIndex(std::string_view name);
    void Place(Shown& shown);
    void Remove(size_t index);

    std::vector<Shown> shown_;
    std::vector<std::string> warnedStyles_;
};

}  // namespace Platform::DamageNumbers
