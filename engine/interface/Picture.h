#pragma once
// A picture on a canvas: an image (or a plain rectangle of colour when it has none), tinted by
// a colour, of which a fill amount shows a part. Bars and radial meters are pictures whose
// fill amount moves between 0 and 1.
#include <memory>

#include "engine/core/Resources.h"
#include "engine/interface/InterfaceElement.h"
#include "engine/math/Color.h"

namespace Engine {

// Which part of the picture a fill amount below 1 shows.
enum class PictureFill {
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial,      // a clockwise sweep from the top, like a clock hand
};

class Picture : public InterfaceElement {
  public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number is refused with a warning.
    void SetFillAmount(float amount);
    PictureFill FillMethod() const { return fillMethod_; }
    void SetFillMethod(PictureFill method) { fillMethod_ = method; }

    // The image shown; the renderer reads it as the texture type it knows. Shared, because
    // images usually belong to whoever loaded them (a cache, a video player).
    const std::shared_ptr<Resource>& Image() const { return image_; }
    void SetImage(std::shared_ptr<Resource> image) { image_ = std::move(image); }

  private:
    Color color_ = Color::White();
    float fillAmount_ = 1;
    PictureFill fillMethod_ = PictureFill::Horizontal;
    std::shared_ptr<Resource> image_;
};

}  // namespace Engine
