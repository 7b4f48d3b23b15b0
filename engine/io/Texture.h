#pragma once
// An image as a resource that pictures show and video players draw into. Renderers read the
// pixels and upload them again whenever Revision() has moved since their last upload.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Resources.h"
#include "engine/io/Image.h"

namespace Engine {

class Texture : public Resource {
  public:
    Texture() = default;
    explicit Texture(Image image) : image_(std::move(image)) {}

    const Image& GetImage() const { return image_; }
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    // Counts changes of the pixels, starting at 0.
    uint64_t Revision() const { return revision_; }

    void SetImage(Image image);
    // Exchanges the pixels with `image` (a decoder's back buffer), without copying.
    void SwapImage(Image& image);
    // Frees the pixels; the texture stays usable and shows nothing.
    void Release();

  private:
    Image image_;
    uint64_t revision_ = 0;
};

// Decodes a PNG or JPEG file into a new texture; null (logged) when it cannot.
std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& path);

}  // namespace Engine
