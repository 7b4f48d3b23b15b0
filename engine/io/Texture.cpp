/*
 * Replaces, swaps or frees a texture's pixels and raises the revision each time, which tells
 * renderers to upload again.
 */
#include "engine/io/Texture.h"

namespace Engine {

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    ++revision_;
}

void Texture::SwapImage(Image& image) {
    std::swap(image_, image);
    ++revision_;
}

void Texture::Release() {
    image_.Release();
    ++revision_;
}

std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& path) {
    std::optional<Image> image = LoadImageFile(path);
    // A failed load gives null, not an empty texture.
    if (!image) return nullptr;
    return std::make_shared<Texture>(std::move(*image));
}

}  // namespace Engine
