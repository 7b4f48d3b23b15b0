#pragma once
// Draws the interface over the scene: the canvases in the interface's draw order, each in its
// reference resolution stretched over the frame, with pictures (colour, image, fill, turned
// with their object about the axis out of the screen, around their centre), upright texts,
// the controls' tints and the built-in looks of sliders and drop-down lists that have no
// picture of their own.
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/gl/GlyphAtlas.h"

namespace Engine {

class Canvas;
class Dropdown;
class GpuCache;
class Picture;
class Runtime;
class ShaderProgram;
class Slider;
class Text;
class UnlitBatch;
struct Color;
struct FrameStats;
struct InterfaceNode;
struct Rectangle;

class InterfaceDrawer {
  public:
    // Draws into the bound frame buffer of `size` pixels.
    void Draw(Runtime& runtime, const Vector2& size, GpuCache& cache, UnlitBatch& batch,
              ShaderProgram& program, FrameStats& stats);

    // Lays out and adds a text's glyphs; public for the drop-down's rows.
    void AddText(const std::string& text, float fontSize, const Color& color, const Rectangle& rect,
                 int alignment, bool wrap, UnlitBatch& batch);

  private:
    void AddNode(Runtime& runtime, const InterfaceNode& node, GpuCache& cache, UnlitBatch& batch);
    void AddPicture(const Picture& picture, const Color& tint, const Rectangle& rect,
                    GpuCache& cache, UnlitBatch& batch);
    // The picture's part that its fill shows, upright.
    void AddPictureShape(const Picture& picture, const Color& tint, const Rectangle& rect,
                         GpuCache& cache, UnlitBatch& batch);
    void AddSlider(const Slider& slider, const Rectangle& rect, float opacity, UnlitBatch& batch);
    void AddDropdown(const Dropdown& list, const Rectangle& rect, float opacity, UnlitBatch& batch);
    void AddOpenList(const Dropdown& list, float opacity, UnlitBatch& batch);
    bool FontReady();

    GlyphAtlas atlas_;
    bool fontTried_ = false;
    // Screen pixels per canvas pixel, across and up, for the canvas being drawn.
    Vector2 scale_{1, 1};
};

}  // namespace Engine
