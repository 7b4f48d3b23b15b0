/*
 * Turns the interface's canvases into batched triangles and draws them over what the bound frame
 * buffer already holds. Draw walks the nodes; AddNode queues a node's picture, built-in control
 * look and texts into the shared batch, which is sent off whenever the walk moves to another
 * canvas. Batch positions are canvas units with y up, stretched over the frame by the projection.
 * Text is laid out in screen pixels, through scale_, and converted back. Depth testing is off, so
 * the order of calls decides what covers what.
 */
#include "engine/render/gl/InterfaceDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/Dropdown.h"
#include "engine/interface/InterfaceSystem.h"
#include "engine/interface/InterfaceWalk.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Slider.h"
#include "engine/interface/Text.h"
#include "engine/io/Texture.h"
#include "engine/log/Log.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/UnlitBatch.h"

namespace Engine {
namespace {

constexpr float kPi = 3.14159265f;

// Scales alpha alone and leaves red, green and blue unmultiplied, as the blend function set in
// Draw expects.
Color Faded(Color color, float opacity) {
    color.a *= opacity;
    return color;
}

void AddRect(const Rectangle& rect, const Color& color, UnlitBatch& batch) {
    // Corners run counter-clockwise from the lower left, the same order as in the other quads
    // here.
    const Vector3 corners[4] = {{rect.min.x, rect.min.y, 0},
                                {rect.max.x, rect.min.y, 0},
                                {rect.max.x, rect.max.y, 0},
                                {rect.min.x, rect.max.y, 0}};
    batch.Quad(corners, {0, 0}, {1, 1}, color);
}

// The point where a ray from the rectangle's centre, `angle` clockwise from straight up,
// leaves the rectangle.
Vector2 EdgePoint(const Rectangle& rect, float angle) {
    const Vector2 centre = rect.Centre();
    const float dx = std::sin(angle);
    const float dy = std::cos(angle);
    const float halfWidth = rect.Width() * 0.5f;
    const float halfHeight = rect.Height() * 0.5f;
    // The ray meets a vertical side after tx and a horizontal side after ty; the nearer one is the
    // way out. A ray parallel to a pair of sides never meets them, so 1e30 takes that pair out of
    // the minimum. In a 100 x 100 rectangle, 45 degrees gives 50 / 0.707 = 70.7 for both, which is
    // the corner.
    const float tx = std::abs(dx) > 1e-6f ? halfWidth / std::abs(dx) : 1e30f;
    const float ty = std::abs(dy) > 1e-6f ? halfHeight / std::abs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {centre.x + dx * t, centre.y + dy * t};
}

// Texture coordinates are relative to the whole rectangle, so a partly filled picture is cut off,
// not squeezed. A rectangle without width or height gets 0 instead of a division by zero.
UnlitVertex PictureVertex(const Rectangle& rect, const Vector2& p, const Color& color) {
    const float u = rect.Width() > 0 ? (p.x - rect.min.x) / rect.Width() : 0;
    const float v = rect.Height() > 0 ? (p.y - rect.min.y) / rect.Height() : 0;
    // Images keep their top row first.
    return {p.x, p.y, 0, u, 1 - v, color.r, color.g, color.b, color.a};
}

// A clockwise sweep from the top over `fill` of a full turn, as a fan from the centre. The
// rectangle's corners inside the sweep are points of the fan, so its edges stay straight.
void AddRadial(const Rectangle& rect, float fill, const Color& color, UnlitBatch& batch) {
    const float sweep = fill * 2 * kPi;
    // The angle from straight up to the upper right corner; the other three follow by symmetry.
    // For a 200 x 100 rectangle it is 63.4 degrees, so a fill of 0.25 (90 degrees) gives the
    // angles 0, 63.4 and 90, and thus two triangles.
    const float cornerAngle = std::atan2(rect.Width(), rect.Height());
    std::vector<float> angles = {0};
    for (float corner :
         {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2 * kPi - cornerAngle}) {
        // The list must stay in ascending order, since neighbouring entries become triangles. The
        // corners are listed that way and the sweep, larger than those kept, comes last.
        if (corner < sweep) angles.push_back(corner);
    }
    angles.push_back(sweep);
    const UnlitVertex centre = PictureVertex(rect, rect.Centre(), color);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        batch.Triangle(centre, PictureVertex(rect, EdgePoint(rect, angles[i]), color),
                       PictureVertex(rect, EdgePoint(rect, angles[i + 1]), color));
    }
}

// How far an object is turned about the axis out of the screen, in radians counter-clockwise:
// where its own x axis points in the screen's plane.
float ScreenTurn(const Transform& transform) {
    const Vector3 right = transform.Rotation() * Vector3::Right();
    return std::atan2(right.y, right.x);
}

// The first enabled control in component order decides the object's tint and built-in look; null
// when there is none.
const Selectable* ControlOn(const SceneObject& object) {
    for (const Selectable* control : object.GetComponents<Selectable>()) {
        if (control->IsActiveAndEnabled()) return control;
    }
    return nullptr;
}

// Not being interactable outranks being pressed, so a control disabled while held down shows its
// disabled tint.
Color TintOf(const Selectable& control, const InterfaceSystem& system) {
    if (!control.IsInteractable()) return control.tints.disabled;
    return system.IsPressed(control) ? control.tints.pressed : control.tints.normal;
}

}  // namespace

// The font is loaded on the first text that needs it, and tried only once: after a failure the
// error is logged a single time and AddText skips its texts from then on.
bool InterfaceDrawer::FontReady() {
    if (!fontTried_) {
        fontTried_ = true;
        std::string error;
        if (!atlas_.Load(error)) Log::Error(error);
    }
    return atlas_.Loaded();
}

void InterfaceDrawer::AddPicture(const Picture& picture, const Color& tint, const Rectangle& rect,
                                 GpuCache& cache, UnlitBatch& batch) {
    // Only vertices added after this mark are turned, so what earlier nodes put into the shared
    // batch stays where it is.
    const size_t mark = batch.VertexCount();
    AddPictureShape(picture, tint, rect, cache, batch);
    // A picture turned about the axis out of the screen (a spinning icon) is drawn turned, around
    // its rectangle's centre, in the canvas's own units.
    const float turn = ScreenTurn(picture.GetSceneObject().transform);
    if (turn != 0) batch.TurnSince(mark, rect.Centre(), turn);
}

void InterfaceDrawer::AddPictureShape(const Picture& picture, const Color& tint,
                                      const Rectangle& rect, GpuCache& cache, UnlitBatch& batch) {
    const Color color = picture.GetColor() * tint;
    const auto texture = std::dynamic_pointer_cast<const Texture>(picture.Image());
    const unsigned id = cache.TextureOf(texture);
    // Id 0 means there is no image to sample, so the picture becomes a plain area of its tinted
    // colour.
    batch.SetTexture(id, id ? UnlitMode::Image : UnlitMode::Color);
    const float fill = picture.FillAmount();
    if (fill <= 0) return;
    Rectangle shown = rect;
    switch (picture.FillMethod()) {
        case PictureFill::Horizontal:
            shown.max.x = rect.min.x + rect.Width() * fill;
            break;
        case PictureFill::Vertical:
            shown.max.y = rect.min.y + rect.Height() * fill;
            break;
        case PictureFill::Radial:
            // A full radial picture needs no fan and falls through to the plain quad below.
            if (fill < 1) return AddRadial(rect, fill, color, batch);
            break;
    }
    const Vector3 corners[4] = {{shown.min.x, shown.min.y, 0},
                                {shown.max.x, shown.min.y, 0},
                                {shown.max.x, shown.max.y, 0},
                                {shown.min.x, shown.max.y, 0}};
    // Texture coordinates come from the full rectangle, not the shown part. A horizontal fill of
    // 0.25 runs from (0, 1) at the lower left to (0.25, 0) at the upper right: the left quarter of
    // the image at its normal scale.
    const UnlitVertex lowerLeft = PictureVertex(rect, shown.min, color);
    const UnlitVertex upperRight = PictureVertex(rect, shown.max, color);
    batch.Quad(corners, {lowerLeft.u, lowerLeft.v}, {upperRight.u, upperRight.v}, color);
}

void InterfaceDrawer::AddText(const std::string& text, float fontSize, const Color& color,
                              const Rectangle& rect, int alignment, bool wrap, UnlitBatch& batch) {
    if (text.empty() || color.a <= 0 || !FontReady()) return;
    // Glyphs are drawn at the size they have on screen, so they stay sharp at any window size.
    const float lineHeight = fontSize * scale_.y;
    // Picks the whole-pixel em size whose line height comes closest to the wanted one. Font size
    // 20 at scale 1.5 wants 30 pixels; with 1.2 line heights per em that is em 25. The minimum of
    // 1 keeps tiny text from asking for size 0.
    const int em =
        std::max(1, static_cast<int>(std::lround(lineHeight / atlas_.LineHeightPerEm())));
    const float maxWidth = rect.Width() * scale_.x;
    // Must add up advances and kerning exactly as the drawing loop below moves the pen, or centred
    // and right-aligned lines would be off.
    const auto measure = [&](const std::u32string& line) {
        float width = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            width += atlas_.GlyphOf(line[i], em).advance;
            if (i + 1 < line.size()) width += atlas_.Kerning(line[i], line[i + 1], em);
        }
        return width;
    };
    std::vector<std::u32string> lines;
    const std::u32string all = DecodeUtf8(text);
    size_t start = 0;
    // The test is <= so that the empty piece after a final line break still counts: "a" followed
    // by a break gives two lines, and the text is centred as such.
    while (start <= all.size()) {
        size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        const std::u32string paragraph = all.substr(start, end - start);
        std::u32string line;
        size_t word = 0;
        while (word <= paragraph.size()) {
            size_t space = paragraph.find(U' ', word);
            if (space == std::u32string::npos) space = paragraph.size();
            const std::u32string next = paragraph.substr(word, space - word);
            const std::u32string joined = line.empty() ? next : line + U' ' + next;
            // A line breaks only if it already holds something, so a word wider than the rectangle
            // stays whole and sticks out. The space at the break is dropped.
            if (wrap && !line.empty() && measure(joined) > maxWidth) {
                lines.push_back(line);
                line = next;
            } else {
                line = joined;
            }
            word = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    const unsigned texture = atlas_.Texture();
    batch.SetTexture(texture, UnlitMode::GlyphMask);
    const float ascent = atlas_.AscentPerEm() * static_cast<float>(em);
    const float descent = atlas_.DescentPerEm() * static_cast<float>(em);
    // Centres the block of lines on the rectangle, whatever their number: two lines of 30 pixels
    // around y 300 start at 330 and 300. Text too tall for its rectangle overflows equally above
    // and below.
    const float blockTop = rect.Centre().y * scale_.y + lineHeight * lines.size() * 0.5f;
    const float k = 1.0f / GlyphAtlas::kSize;
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::u32string& line = lines[index];
        const float lineTop = blockTop - lineHeight * static_cast<float>(index);
        // Space left over by ascent and descent is split evenly above and below. With a line
        // height of 30, ascent 20 and descent 6, the baseline lies 20 + 2 = 22 below the line's
        // top. Rounding puts glyph bitmaps on whole pixels, as it does for the pen's start.
        const float baseline =
            std::round(lineTop - ascent - (lineHeight - ascent - descent) * 0.5f);
        const float width = measure(line);
        float pen = rect.min.x * scale_.x;
        if (alignment == static_cast<int>(TextAlignment::Centre))
            pen = rect.Centre().x * scale_.x - width * 0.5f;
        else if (alignment == static_cast<int>(TextAlignment::Right))
            pen = rect.max.x * scale_.x - width;
        pen = std::round(pen);
        for (size_t i = 0; i < line.size(); ++i) {
            const Glyph& glyph = atlas_.GlyphOf(line[i], em);
            // Glyphs without pixels, such as a space, add no quad but still move the pen.
            if (glyph.width > 0 && glyph.height > 0) {
                // Pixels go back to canvas units here because the whole batch shares the canvas's
                // projection, which multiplies by the same scale again.
                const float x0 = (pen + static_cast<float>(glyph.bearingX)) / scale_.x;
                const float y1 = (baseline + static_cast<float>(glyph.bearingY)) / scale_.y;
                const float x1 = x0 + static_cast<float>(glyph.width) / scale_.x;
                const float y0 = y1 - static_cast<float>(glyph.height) / scale_.y;
                const Vector3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
                // Atlas rows run downwards, so the quad's lower left corner takes the row at
                // atlasY + height and its upper right the row at atlasY.
                const Vector2 uvMin{static_cast<float>(glyph.atlasX) * k,
                                    static_cast<float>(glyph.atlasY + glyph.height) * k};
                const Vector2 uvMax{static_cast<float>(glyph.atlasX + glyph.width) * k,
                                    static_cast<float>(glyph.atlasY) * k};
                batch.Quad(corners, uvMin, uvMax, color);
            }
            pen += glyph.advance;
            if (i + 1 < line.size()) pen += atlas_.Kerning(line[i], line[i + 1], em);
        }
    }
}

void InterfaceDrawer::AddSlider(const Slider& slider, const Rectangle& rect, float opacity,
                                UnlitBatch& batch) {
    batch.SetTexture(0, UnlitMode::Color);
    const float fraction = slider.NormalizedValue();
    AddRect(rect, Faded({0.15f, 0.15f, 0.18f, 0.85f}, opacity), batch);
    Rectangle filled = rect;
    filled.max.x = rect.min.x + rect.Width() * fraction;
    AddRect(filled, Faded({0.30f, 0.60f, 1.0f, 1}, opacity), batch);
    const float x = filled.max.x;
    const float half = rect.Height() * 0.5f;
    // The handle is centred on the end of the filled part, so at either end of the range half of
    // it lies outside the rectangle. For a height of 20 it is 10 wide and 25 tall.
    AddRect({{x - half * 0.5f, rect.min.y - half * 0.25f},
             {x + half * 0.5f, rect.max.y + half * 0.25f}},
            Faded(slider.IsInteractable() ? Color::White() : Color{0.6f, 0.6f, 0.6f, 1}, opacity),
            batch);
}

void InterfaceDrawer::AddDropdown(const Dropdown& list, const Rectangle& rect, float opacity,
                                  UnlitBatch& batch) {
    batch.SetTexture(0, UnlitMode::Color);
    AddRect(rect, Faded({0.92f, 0.92f, 0.94f, 1}, opacity), batch);
    // Sizes follow the box's height: a box 30 high has 6 of padding at each side and text of size
    // 18.
    const float padding = rect.Height() * 0.2f;
    const Rectangle inner{{rect.min.x + padding, rect.min.y}, {rect.max.x - padding, rect.max.y}};
    AddText(list.SelectedText(), rect.Height() * 0.6f, Faded({0.1f, 0.1f, 0.12f, 1}, opacity),
            inner, static_cast<int>(TextAlignment::Left), false, batch);
}

void InterfaceDrawer::AddOpenList(const Dropdown& list, float opacity, UnlitBatch& batch) {
    for (int i = 0; i < static_cast<int>(list.Options().size()); ++i) {
        const Rectangle row = list.OptionRect(i);
        // Set again for every row, because the previous row's AddText left the batch on the glyph
        // atlas.
        batch.SetTexture(0, UnlitMode::Color);
        const Color background =
            i == list.Value() ? Color{0.75f, 0.85f, 1, 1} : Color{0.98f, 0.98f, 0.98f, 1};
        AddRect(row, Faded(background, opacity), batch);
        const float padding = row.Height() * 0.2f;
        AddText(list.Options()[static_cast<size_t>(i)], row.Height() * 0.6f,
                Faded({0.1f, 0.1f, 0.12f, 1}, opacity),
                {{row.min.x + padding, row.min.y}, {row.max.x - padding, row.max.y}},
                static_cast<int>(TextAlignment::Left), false, batch);
    }
}

void InterfaceDrawer::AddNode(Runtime& runtime, const InterfaceNode& node, GpuCache& cache,
                              UnlitBatch& batch) {
    const float opacity = node.groups.opacity;
    // Fully transparent groups queue nothing, which also skips their texts.
    if (opacity <= 0) return;
    const SceneObject& object = *node.object;
    const auto& system = runtime.Service<InterfaceSystem>();
    const Selectable* control = ControlOn(object);
    const Color tint = control ? TintOf(*control, system) : Color::White();
    const Picture* picture = object.GetComponent<Picture>();
    if (picture && picture->IsActiveAndEnabled())
        AddPicture(*picture, Faded(tint, opacity), node.rect, cache, batch);
    // Tests for the component, not whether it is enabled: a disabled picture still replaces the
    // built-in look, and the control then shows only its texts.
    if (!picture) {
        if (const auto* slider = dynamic_cast<const Slider*>(control))
            AddSlider(*slider, node.rect, opacity, batch);
        if (const auto* list = dynamic_cast<const Dropdown*>(control))
            AddDropdown(*list, node.rect, opacity, batch);
    }
    // Texts come last and so lie over the picture or control; they take the group's opacity but
    // not the control's tint.
    for (const Text* text : object.GetComponents<Text>()) {
        if (!text->IsActiveAndEnabled()) continue;
        AddText(text->GetText(), text->FontSize(), Faded(text->GetColor(), opacity), node.rect,
                static_cast<int>(text->Alignment()), text->Wrapping(), batch);
    }
}

void InterfaceDrawer::Draw(Runtime& runtime, const Vector2& size, GpuCache& cache,
                           UnlitBatch& batch, ShaderProgram& program, FrameStats& stats) {
    const Canvas* current = nullptr;
    Dropdown* open = runtime.Service<InterfaceSystem>().OpenList();
    float openOpacity = 1;
    bool openOnCurrent = false;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque frame stays opaque: half-transparent colour
    // over alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Finishes the current canvas: adds the open list if its control was met there, uploads new
    // glyphs, then draws and empties the batch. Glyphs must be uploaded after the last AddText and
    // before the draw that samples them. Before the first canvas it does nothing.
    const auto flush = [&] {
        if (!current) return;
        // An open list lies above everything else on its canvas.
        if (openOnCurrent && open && open->IsExpanded()) AddOpenList(*open, openOpacity, batch);
        openOnCurrent = false;
        if (atlas_.Loaded()) atlas_.Texture();  // uploads the glyphs added this frame
        const Vector2& reference = current->ReferenceResolution();
        batch.Draw(program, Matrix4::Orthographic(0, reference.x, 0, reference.y, -1, 1), stats);
        batch.Clear();
    };
    batch.Clear();
    WalkInterface(runtime, [&](const InterfaceNode& node) {
        if (node.canvas != current) {
            // The old canvas must go out before current and scale_ change, since the open list's
            // texts and the projection still depend on them.
            flush();
            current = node.canvas;
            const Vector2& reference = current->ReferenceResolution();
            scale_ = {size.x / reference.x, size.y / reference.y};
        }
        // The list is only noted here, with the opacity its groups have, and added by flush once
        // the canvas's other nodes are queued.
        if (open && node.object == &open->GetSceneObject()) {
            openOnCurrent = true;
            openOpacity = node.groups.opacity;
        }
        AddNode(runtime, node, cache, batch);
    });
    // No further canvas follows the last one to trigger its drawing.
    flush();
    glDisable(GL_BLEND);
}

}  // namespace Engine
