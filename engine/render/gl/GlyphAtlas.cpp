/*
 * Finds and opens a font, renders its glyphs on demand into a block of coverage bytes, and mirrors
 * that block in an OpenGL texture. Load has to succeed before glyphs appear; until then GlyphOf
 * gives an empty glyph and the metrics give fixed values. GlyphOf only changes the bytes in memory
 * and marks them dirty, and Texture uploads them, so a text's glyphs have to be requested before
 * Texture is called for its drawing. DecodeUtf8 turns a string into the code points that GlyphOf
 * takes.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <epoxy/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/log/Log.h"

namespace Engine {
namespace {

FT_Face Face(void* face) {
    return static_cast<FT_Face>(face);
}

constexpr const char* kFontFile = "fonts/truetype/dejavu/DejaVuSans.ttf";
// Empty texels kept to the right of and below each glyph, so that neighbours do not touch.
constexpr int kPadding = 1;

}  // namespace

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<size_t>(kSize) * kSize, 0) {}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
    // The face goes before its library, because FT_Done_FreeType also destroys the faces still
    // open in it.
    if (face_) FT_Done_Face(Face(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// A font named by SUPERHERO_FONT is the only candidate: if it is not a regular file the search
// ends there, without falling back to DejaVu Sans. The error_code overloads make an unreadable
// path count as absent instead of throwing.
std::optional<std::filesystem::path> GlyphAtlas::FindFont() {
    if (const char* chosen = std::getenv("SUPERHERO_FONT"); chosen && *chosen) {
        std::error_code error;
        if (std::filesystem::is_regular_file(chosen, error)) return std::filesystem::path(chosen);
        return std::nullopt;
    }
    // The XDG data folders hold the system's fonts; /usr/share is their usual default.
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::istringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
    std::string dir;
    while (std::getline(list, dir, ':')) {
        if (dir.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(dir) / kFontFile;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    // A set XDG_DATA_DIRS may leave out /usr/share, so it is tried last; the default list above
    // already contains it.
    if (dirs && *dirs) {
        const std::filesystem::path fallback = std::filesystem::path("/usr/share") / kFontFile;
        std::error_code error;
        if (std::filesystem::is_regular_file(fallback, error)) return fallback;
    }
    return std::nullopt;
}

// Does nothing once a font is open. The members are set only after both FreeType steps succeed, so
// a failed call leaves the atlas unloaded and can be repeated.
bool GlyphAtlas::Load(std::string& error) {
    if (face_) return true;
    const std::optional<std::filesystem::path> path = FindFont();
    if (!path) {
        const char* chosen = std::getenv("SUPERHERO_FONT");
        error = chosen && *chosen
                    ? "Text: the font file " + std::string(chosen) +
                          " named by SUPERHERO_FONT does not exist; texts are not drawn"
                    : "Text: the DejaVu Sans font is missing; texts are not drawn (install "
                      "Debian's fonts-dejavu-core package, or run ./scripts/setup)";
        return false;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "Text: FreeType does not start; texts are not drawn";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path->c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        error = "Text: the font " + path->string() +
                " cannot be read as TrueType; texts are not drawn (reinstall fonts-dejavu-core)";
        return false;
    }
    library_ = library;
    face_ = face;
    return true;
}

float GlyphAtlas::LineHeightPerEm() const {
    if (!face_) return 1.2f;
    const FT_Face face = Face(face_);
    return static_cast<float>(face->height) / static_cast<float>(face->units_per_EM);
}

float GlyphAtlas::AscentPerEm() const {
    if (!face_) return 0.9f;
    const FT_Face face = Face(face_);
    return static_cast<float>(face->ascender) / static_cast<float>(face->units_per_EM);
}

// FreeType gives the descender as a negative number below the baseline, so the sign is turned:
// -512 in an em of 2048 units gives 0.25.
float GlyphAtlas::DescentPerEm() const {
    if (!face_) return 0.25f;
    const FT_Face face = Face(face_);
    return -static_cast<float>(face->descender) / static_cast<float>(face->units_per_EM);
}

// The face holds one size at a time, so the last one set is remembered to skip needless changes.
// Callers check face_ first.
bool GlyphAtlas::SetPixelSize(int pixels) {
    if (pixels == currentPixels_) return true;
    if (FT_Set_Pixel_Sizes(Face(face_), 0, static_cast<FT_UInt>(pixels)) != 0) return false;
    currentPixels_ = pixels;
    return true;
}

// Forgetting the glyphs and clearing the pixels have to go together, or old entries would point at
// texels that new glyphs overwrite.
void GlyphAtlas::Reset() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirty_ = true;
}

// Fills a shelf from left to right and opens a new one below the tallest glyph so far when the
// width runs out. A 10 by 12 glyph placed first lands at (0, 0) and the next at x = 11; the shelf
// after that starts at y = 13 if none is taller. False means that no room is left, and x and y are
// then unset.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (width + kPadding > kSize || height + kPadding > kSize) return false;
    if (shelfX_ + width + kPadding > kSize) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// Glyphs are cached per code point and pixel size, so one letter at two sizes takes two places. A
// failure returns the shared empty glyph and is not cached, so the next call tries again. The
// reference lasts only until a later call resets the atlas.
const Glyph& GlyphAtlas::GlyphOf(char32_t codePoint, int pixels) {
    static const Glyph none;
    const auto key = std::make_pair(codePoint, pixels);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    if (!face_ || !SetPixelSize(pixels)) return none;
    const FT_Face face = Face(face_);
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0) return none;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Glyph glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.bearingX = face->glyph->bitmap_left;
    glyph.bearingY = face->glyph->bitmap_top;
    // FreeType counts advances in 64ths of a pixel, so 640 means 10 pixels.
    glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    if (!Place(glyph.width, glyph.height, glyph.atlasX, glyph.atlasY)) {
        // The atlas is full: start it again; the glyphs in use come back as they are drawn.
        Reset();
        if (!Place(glyph.width, glyph.height, glyph.atlasX, glyph.atlasY)) return none;
    }
    for (int row = 0; row < glyph.height; ++row) {
        // Source rows are pitch bytes apart, which can be more than the glyph's width, while atlas
        // rows are kSize bytes apart. A glyph without pixels, such as a space, copies nothing but
        // keeps its advance.
        const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(&pixels_[static_cast<size_t>(glyph.atlasY + row) * kSize + glyph.atlasX],
                    source, static_cast<size_t>(glyph.width));
    }
    dirty_ = true;
    return glyphs_.emplace(key, glyph).first->second;
}

// Gives only the adjustment between the two glyphs, often negative, to be added to the left
// glyph's advance. It is 0 when the font has no kerning table.
float GlyphAtlas::Kerning(char32_t left, char32_t right, int pixels) {
    if (!face_ || !FT_HAS_KERNING(Face(face_)) || !SetPixelSize(pixels)) return 0;
    const FT_Face face = Face(face_);
    FT_Vector kerning{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                   FT_KERNING_DEFAULT, &kerning);
    return static_cast<float>(kerning.x) / 64.0f;
}

unsigned GlyphAtlas::Texture() {
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Glyphs are rendered at the size they are shown at, so texels are taken as they are,
        // without blending.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     pixels_.data());
        dirty_ = false;
    }
    // The whole atlas is sent again however few glyphs were added, but once for all those added
    // since the last call.
    if (dirty_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RED, GL_UNSIGNED_BYTE,
                        pixels_.data());
        dirty_ = false;
    }
    return texture_;
}

// The bytes C3 A9 show the path: C3 announces one more byte and contributes 3, A9 contributes
// 0x29, and 3 * 64 + 0x29 gives U+00E9.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // How many continuation bytes follow the lead byte, and the lead's own bits.
        int extra = -1;
        char32_t code = 0;
        if (lead < 0x80) {
            extra = 0, code = lead;
        } else if ((lead >> 5) == 0x6) {
            extra = 1, code = lead & 0x1Fu;
        } else if ((lead >> 4) == 0xE) {
            extra = 2, code = lead & 0x0Fu;
        } else if ((lead >> 3) == 0x1E) {
            extra = 3, code = lead & 0x07u;
        }
        // A stray continuation byte leaves extra at -1, and a sequence cut off by the end of the
        // text fails the length test, which also keeps the loop below within the string.
        bool valid = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so an intact character right after a broken lead byte is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace Engine
