#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Rect.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture2D;

// Where one glyph of one size sits in the font's atlas, and how it is placed on the baseline
// (pixels, y up).
struct GlyphInfo {
    float advance = 0.0f;
    float minX = 0.0f;  // left edge of the bitmap from the pen
    float maxY = 0.0f;  // top edge of the bitmap above the baseline
    int width = 0;
    int height = 0;
    Rect uv;  // normalised, inside the atlas
};

// A TrueType font read through SDL2_ttf, opened at each pixel size text asks for, with every glyph
// drawn once into one shared atlas texture (white, coverage in alpha). Measures come from the same
// font headless and in a window, so layouts agree. The default font is DejaVu Sans at its Debian
// path unless a path is set. When the file cannot be opened the font still answers, with fixed
// box metrics, so layout stays deterministic (an error line says so once).
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static std::shared_ptr<Font> Load(const std::string& path);
    // The shared default font.
    static const std::shared_ptr<Font>& Default();
    // The file the default font is read from (empty: the Debian DejaVu Sans path). Takes effect for
    // the next Default() after a change.
    static void SetDefaultPath(std::string path);
    static std::string DefaultPath();

    const std::string& Path() const noexcept { return _path; }
    bool IsLoaded() const noexcept { return _loaded; }

    // Metrics for a pixel size (clamped to 1..512).
    float LineHeight(int size);
    float Ascent(int size);
    float Kerning(int size, char32_t left, char32_t right);
    // The glyph, drawn into the atlas when first asked (placement only when withBitmap is false).
    const GlyphInfo& Glyph(int size, char32_t codepoint, bool withBitmap = true);
    // Changes whenever glyphs were re-packed (cached geometry must be rebuilt).
    std::uint32_t AtlasGeneration() const noexcept { return _generation; }
    const std::shared_ptr<Texture2D>& Atlas();

private:
    struct Face {
        TTF_Font* font = nullptr;
        float lineHeight = 0.0f;
        float ascent = 0.0f;
    };
    struct Cached {
        GlyphInfo info;
        bool drawn = false;
    };

    explicit Font(std::string path);
    Face& FaceOf(int size);
    void Draw(int size, char32_t codepoint, Cached& glyph);
    void ClearAtlas();

    std::string _path;
    bool _loaded = false;
    std::unordered_map<int, Face> _faces;
    std::unordered_map<std::uint64_t, Cached> _glyphs;
    std::shared_ptr<Texture2D> _atlas;
    int _penX = 1;
    int _penY = 1;
    int _rowHeight = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
