#pragma once
// A material: how a surface is drawn. A main colour (whose alpha fades the surface), an
// optional texture, an emission colour that glows without light, named float and colour shader
// properties ("_DyeColor"), shader keywords, override tags ("RenderType" = "Transparent") and
// the render queue that orders transparent drawing.
//
// A surface is drawn blended over what lies behind it when it is transparent: its colour's
// alpha is below 1, its queue is the transparent one or later, or its "RenderType" tag says
// "Transparent" or "Fade". Everything else is opaque and hides what is behind it.
//
// Materials are shared between renderers by default; a renderer that changes its own look
// asks for its own copy (Renderer::GetMaterial), so the change stays on that renderer.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"
#include "engine/io/Texture.h"
#include "engine/math/Color.h"

namespace Engine {

class Material : public Resource {
  public:
    // Queues that order drawing: opaque geometry first, transparent surfaces after it.
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    Material() = default;
    explicit Material(std::string name, Color color = Color::White())
        : name_(std::move(name)), color_(color) {}

    const std::string& Name() const { return name_; }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    // Named shader properties; reading one that was never set gives 0 or white.
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    bool HasFloat(std::string_view property) const;
    void SetColor(std::string_view property, const Color& color);
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    int RenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // The image multiplied with the colour; null draws the colour alone.
    const std::shared_ptr<Texture>& MainTexture() const { return texture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

    // Light the surface gives off by itself, added after lighting and shadows; black by default.
    const Color& Emission() const { return emission_; }
    void SetEmission(const Color& emission) { emission_ = emission; }

    // Tags the renderer reads ("RenderType"); empty when not set.
    void SetOverrideTag(std::string_view tag, std::string_view value);
    std::string GetTag(std::string_view tag) const;

    bool IsTransparent() const;

  private:
    std::string name_;
    Color color_ = Color::White();
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::set<std::string, std::less<>> keywords_;
    int renderQueue_ = kGeometryQueue;
    std::shared_ptr<Texture> texture_;
    Color emission_ = Color::Black();
    std::map<std::string, std::string, std::less<>> tags_;
};

}  // namespace Engine
