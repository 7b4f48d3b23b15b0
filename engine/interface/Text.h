#pragma once
// A line or block of text on a canvas, laid out inside its rectangle: lines break at '\n' and,
// when wrapping is on, between words that would run past the rectangle's right edge. The
// block is centred vertically; each line is aligned as the alignment says.
#include <string>

#include "engine/interface/InterfaceElement.h"
#include "engine/math/Color.h"

namespace Engine {

enum class TextAlignment { Left, Centre, Right };

class Text : public InterfaceElement {
  public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // Height of a line in canvas pixels; at least 1.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool Wrapping() const { return wrapping_; }
    void SetWrapping(bool wrapping) { wrapping_ = wrapping; }

  private:
    std::string text_;
    Color color_ = Color::Black();
    float fontSize_ = 32;
    TextAlignment alignment_ = TextAlignment::Centre;
    bool wrapping_ = true;
};

}  // namespace Engine
