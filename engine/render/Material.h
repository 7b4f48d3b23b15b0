#pragma once
// A material: how a surface is drawn. A main colour, named float and colour shader properties
// ("_DyeColor"), shader keywords and the render queue that orders transparent drawing.
//
// Materials are shared between renderers by default; a renderer that changes its own look
// asks for its own copy (Renderer::GetMaterial), so the change stays on that renderer.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"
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

  private:
    std::string name_;
    Color color_ = Color::White();
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::set<std::string, std::less<>> keywords_;
    int renderQueue_ = kGeometryQueue;
};

}  // namespace Engine
