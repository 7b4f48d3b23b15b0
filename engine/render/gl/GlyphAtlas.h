#pragma once
// Text shapes from a TrueType font through FreeType: each glyph is drawn once at the pixel
// size it is shown at and kept in one texture (the atlas) that every text draws from.
//
// The font is DejaVu Sans from Debian's fonts-dejavu-core package, looked up at run time and
// never copied into the game (its licence lets it be used this way). The environment
// variable SUPERHERO_FONT names another TrueType file instead.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct Glyph {
    // Where the glyph lies in the atlas, in texels, and its size.
    int atlasX = 0, atlasY = 0;
    int width = 0, height = 0;
    // From the pen position on the baseline to the glyph's upper-left corner, y up.
    int bearingX = 0, bearingY = 0;
    // How far the pen moves on, in pixels.
    float advance = 0;
};

class GlyphAtlas {
  public:
    static constexpr int kSize = 1024;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The font file found on this machine, if any.
    static std::optional<std::filesystem::path> FindFont();
    // Loads the font; false with a line saying what is missing and how to install it.
    bool Load(std::string& error);
    bool Loaded() const { return face_ != nullptr; }

    // Line height over the em size: how tall a line is for a given font size.
    float LineHeightPerEm() const;
    // How far the font reaches above and below the baseline, per em (both positive).
    float AscentPerEm() const;
    float DescentPerEm() const;
    // The glyph of a code point at an em size of `pixels`, drawn into the atlas on first use.
    const Glyph& GlyphOf(char32_t codePoint, int pixels);
    // The pen distance from one glyph to the next, kerning included.
    float Kerning(char32_t left, char32_t right, int pixels);

    // The atlas's OpenGL texture (one red channel: coverage), uploaded when glyphs were added.
    unsigned Texture();

  private:
    bool SetPixelSize(int pixels);
    bool Place(int width, int height, int& x, int& y);
    void Reset();

    void* library_ = nullptr;
    void* face_ = nullptr;
    int currentPixels_ = 0;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    std::vector<uint8_t> pixels_;
    // Shelf packing: the current row's top, its height and the next free column.
    int shelfY_ = 0, shelfHeight_ = 0, shelfX_ = 0;
    bool dirty_ = false;
    unsigned texture_ = 0;
};

// Decodes UTF-8; a malformed sequence gives U+FFFD and the decoding goes on.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace Engine
