#include "engine/render/Material.h"

namespace Engine {

void Material::SetFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasFloat(std::string_view property) const {
    return floats_.find(property) != floats_.end();
}

void Material::SetColor(std::string_view property, const Color& color) {
    colors_.insert_or_assign(std::string(property), color);
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

bool Material::HasColor(std::string_view property) const {
    return colors_.find(property) != colors_.end();
}

void Material::EnableKeyword(std::string_view keyword) {
    keywords_.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

}  // namespace Engine
