/*
 * Stores named properties, keywords and tags, and decides whether the surface is drawn blended.
 * The containers compare with std::less<>, so a lookup takes a string_view without building a
 * string. Reading never inserts an entry; the Has methods tell an unset property from one stored
 * with the default value.
 */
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

// Separate from the main colour: whatever the name, this leaves color_ alone and has no effect on
// IsTransparent.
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

void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
    // An empty value removes the tag instead of storing it.
    if (value.empty()) {
        if (auto it = tags_.find(tag); it != tags_.end()) tags_.erase(it);
        return;
    }
    tags_.insert_or_assign(std::string(tag), std::string(value));
}

std::string Material::GetTag(std::string_view tag) const {
    auto it = tags_.find(tag);
    return it == tags_.end() ? std::string() : it->second;
}

bool Material::IsTransparent() const {
    // With alpha 1 and no tag, queue 2999 is still opaque and 3000 is transparent.
    if (color_.a < 1 || renderQueue_ >= kTransparentQueue) return true;
    const std::string type = GetTag("RenderType");
    return type == "Transparent" || type == "Fade";
}

}  // namespace Engine
