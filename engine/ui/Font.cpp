/*
 * Measures and rasterises glyphs through SDL_ttf, opening one face per pixel size on demand and
 * caching each glyph by size and codepoint. A glyph request first settles the advance, then, when
 * a bitmap is wanted, copies the glyph into the next free spot of an atlas filled in rows. A full
 * atlas is wiped and the generation counter rises, which tells holders of cached geometry that
 * their texture coordinates are stale. Where no face can be opened, metrics computed from the
 * pixel size stand in and boxes replace the letters.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kAtlasSize = 1024;

struct Defaults {
    std::string path;
    std::shared_ptr<Font> font;
};

Defaults& D() {
    // Allocated once and not deleted, so the default font stays usable while other statics are
    // torn down at exit.
    static auto* defaults = new Defaults();
    return *defaults;
}

bool EnsureTtf() {
    static const bool ready = [] {
        // Runs once per process and the result is remembered, so a failed start is not retried.
        // The check skips initialisation when SDL_ttf is already up.
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::Error(std::string("[UI] SDL_ttf could not start: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ready;
}

std::uint64_t KeyOf(int size, char32_t codepoint) {
    // Size fills the high 32 bits and the codepoint the low ones: size 16 with U+0041 gives
    // 0x1000000041.
    return (static_cast<std::uint64_t>(size) << 32) | codepoint;
}

}  // namespace

Font::Font(std::string path) : _path(std::move(path)) {
    _loaded = EnsureTtf();
    if (_loaded) {
        // Opened just to learn whether the file is usable; FaceOf opens its own handle for each
        // size.
        TTF_Font* probe = TTF_OpenFont(_path.c_str(), 16);
        _loaded = probe != nullptr;
        if (probe != nullptr) {
            TTF_CloseFont(probe);
        } else {
            Log::Error("[UI] cannot open the font '" + _path + "': " + TTF_GetError() +
                       "; text is measured with box metrics");
        }
    }
}

Font::~Font() {
    for (auto& [size, face] : _faces) {
        if (face.font != nullptr) {
            TTF_CloseFont(face.font);
        }
    }
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    return std::shared_ptr<Font>(new Font(path));
}

const std::shared_ptr<Font>& Font::Default() {
    Defaults& d = D();
    const std::string path = DefaultPath();
    // A font that failed to open still carries its path, so it is kept and not reopened on each
    // call.
    if (!d.font || d.font->Path() != path) {
        d.font = Load(path);
    }
    return d.font;
}

void Font::SetDefaultPath(std::string path) {
    D().path = std::move(path);
}

std::string Font::DefaultPath() {
    return D().path.empty() ? std::string(kDebianPath) : D().path;
}

Font::Face& Font::FaceOf(int size) {
    // Clamped before the lookup, so that out-of-range sizes share one entry: 0 and 1 both use the
    // face for 1.
    size = std::clamp(size, 1, 512);
    auto found = _faces.find(size);
    if (found != _faces.end()) {
        return found->second;
    }
    Face face;
    if (_loaded) {
        face.font = TTF_OpenFont(_path.c_str(), size);
    }
    if (face.font != nullptr) {
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        face.lineHeight = static_cast<float>(TTF_FontLineSkip(face.font));
        face.ascent = static_cast<float>(TTF_FontAscent(face.font));
    } else {
        // Box metrics: size 16 gives a line height of 19 (18.72 rounded) and an ascent of 15
        // (14.88 rounded).
        face.lineHeight = std::round(static_cast<float>(size) * 1.17f);
        face.ascent = std::round(static_cast<float>(size) * 0.93f);
    }
    return _faces.emplace(size, face).first->second;
}

float Font::LineHeight(int size) {
    return FaceOf(size).lineHeight;
}

float Font::Ascent(int size) {
    return FaceOf(size).ascent;
}

float Font::Kerning(int size, char32_t left, char32_t right) {
    Face& face = FaceOf(size);
    if (face.font == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.font, left, right));
}

const std::shared_ptr<Texture2D>& Font::Atlas() {
    if (!_atlas) {
        _atlas = Texture2D::Create(kAtlasSize, kAtlasSize);
        _atlas->SetName("Font Atlas");
    }
    return _atlas;
}

const GlyphInfo& Font::Glyph(int size, char32_t codepoint, bool withBitmap) {
    // The key is built before FaceOf can clamp, so the size is clamped here too; otherwise 600 and
    // 512 would be cached as separate glyphs.
    size = std::clamp(size, 1, 512);
    auto [it, added] = _glyphs.try_emplace(KeyOf(size, codepoint));
    Cached& glyph = it->second;
    if (added) {
        Face& face = FaceOf(size);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (face.font != nullptr &&
            TTF_GlyphMetrics32(face.font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
            glyph.info.advance = static_cast<float>(advance);
        } else {
            // Also reached when the face is open but reports no metrics for the codepoint. At size
            // 16 a space advances 5 pixels and anything else 10.
            glyph.info.advance = codepoint == U' ' ? std::round(size * 0.32f) : std::round(size * 0.6f);
        }
    }
    if (withBitmap && !glyph.drawn) {
        Draw(size, codepoint, glyph);
    }
    return glyph.info;
}

void Font::ClearAtlas() {
    for (auto& [key, glyph] : _glyphs) {
        // Entries stay in the map with their advances, so measuring still works; clearing the flag
        // makes the next bitmap request draw the glyph again.
        glyph.drawn = false;
        glyph.info.width = glyph.info.height = 0;
    }
    Atlas()->Reinitialize(kAtlasSize, kAtlasSize);
    _penX = _penY = 1;
    _rowHeight = 0;
    ++_generation;
}

void Font::Draw(int size, char32_t codepoint, Cached& glyph) {
    glyph.drawn = true;
    Face& face = FaceOf(size);
    std::vector<Color32> pixels;
    int width = 0;
    int height = 0;
    if (face.font != nullptr) {
        SDL_Surface* surface = TTF_RenderGlyph32_Blended(face.font, codepoint, SDL_Color{255, 255, 255, 255});
        SDL_Surface* rgba =
            surface != nullptr ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba != nullptr) {
            width = rgba->w;
            height = rgba->h;
            pixels.resize(static_cast<std::size_t>(width) * height);
            for (int y = 0; y < height; ++y) {
                // Steps by pitch, not width times four, because SDL may pad surface rows.
                const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
                for (int x = 0; x < width; ++x) {
                    // Rows bottom-up in the atlas.
                    pixels[static_cast<std::size_t>(height - 1 - y) * width + x] =
                        Color32(255, 255, 255, row[x * 4 + 3]);
                }
            }
            SDL_FreeSurface(rgba);
            // Blank glyphs (spaces) take no atlas room and draw nothing.
            if (std::none_of(pixels.begin(), pixels.end(), [](const Color32& p) { return p.a != 0; })) {
                width = height = 0;
            }
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        glyph.info.minX = 0.0f;
        glyph.info.maxY = face.ascent;
    } else if (codepoint != U' ') {
        // Box metrics: a filled box a little inside the advance, from the baseline to the cap height.
        width = std::max(1, static_cast<int>(glyph.info.advance) - 2);
        height = std::max(1, static_cast<int>(face.ascent * 0.75f));
        pixels.assign(static_cast<std::size_t>(width) * height, Color32(255, 255, 255, 255));
        glyph.info.minX = 1.0f;
        glyph.info.maxY = static_cast<float>(height);
    }
    // Glyphs with no pixels, or too large for the atlas with its one-pixel border, stay marked as
    // drawn with zero size, so they are not attempted again.
    if (width <= 0 || height <= 0 || width > kAtlasSize - 2 || height > kAtlasSize - 2) {
        return;
    }
    // One pixel is kept free after each glyph. A glyph 20 wide fits at pen 1003 (1003 + 20 + 1 =
    // 1024) but starts a new row at pen 1004.
    if (_penX + width + 1 > kAtlasSize) {
        _penX = 1;
        _penY += _rowHeight + 1;
        _rowHeight = 0;
    }
    if (_penY + height + 1 > kAtlasSize) {
        // Full: start over; text rebuilds its geometry every draw, so only this frame's glyphs return.
        ClearAtlas();
        // ClearAtlas reset this glyph's flag along with the others, yet it is about to be placed
        // at the fresh pen position.
        glyph.drawn = true;
    }
    Texture2D& atlas = *Atlas();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            atlas.SetPixel32(_penX + x, _penY + y, pixels[static_cast<std::size_t>(y) * width + x]);
        }
    }
    atlas.Apply(false);
    glyph.info.width = width;
    glyph.info.height = height;
    glyph.info.uv = {static_cast<float>(_penX) / kAtlasSize, static_cast<float>(_penY) / kAtlasSize,
                     static_cast<float>(width) / kAtlasSize, static_cast<float>(height) / kAtlasSize};
    _penX += width + 1;
    _rowHeight = std::max(_rowHeight, height);
}

}  // namespace engine
