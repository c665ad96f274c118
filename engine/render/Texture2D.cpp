/*
 * Keeps a texture's pixels in CPU memory, one Color32 per pixel in rows, and offers reading,
 * writing, sampling and image decoding on them. The pixel setters change memory alone; Apply then
 * raises the revision that tells a back-end to upload again. Reinitialize and LoadImage raise it
 * themselves through SetSize. The array must hold exactly width times height entries, because the
 * pixel accessors index it from the size without checking it.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/render/ImageCodec.h"

namespace engine {

Texture2D::Texture2D(int width, int height)
    : Texture(width, height), _pixels(static_cast<std::size_t>(width) * height) {}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height) {
    if (width < 1 || height < 1) {
        throw ArgumentException("Texture dimensions must be positive.");
    }
    return std::shared_ptr<Texture2D>(new Texture2D(width, height));
}

std::shared_ptr<Texture2D> Texture2D::FromImage(std::span<const std::uint8_t> bytes) {
    // The 1x1 size is a placeholder that LoadImage replaces.
    auto texture = Create(1, 1);
    if (!texture->LoadImage(bytes)) {
        return nullptr;
    }
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    // Built on the first call and shared by all callers, so a change made through the pointer
    // shows everywhere it is used.
    static const std::shared_ptr<Texture2D> white = [] {
        auto texture = Create(1, 1);
        texture->SetName("White");
        texture->SetPixel32(0, 0, Color32(255, 255, 255, 255));
        texture->SetFilterMode(FilterMode::Point);
        return texture;
    }();
    return white;
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> colors;
    colors.reserve(_pixels.size());
    for (const Color32& pixel : _pixels) {
        colors.emplace_back(pixel);
    }
    return colors;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // A shorter span would leave old pixels behind and a longer one would write past the end, so
    // the count must match exactly.
    if (pixels.size() != _pixels.size()) {
        throw ArgumentException("Array size must be at least width*height");
    }
    std::copy(pixels.begin(), pixels.end(), _pixels.begin());
}

void Texture2D::SetPixels(std::span<const Color> pixels) {
    if (pixels.size() != _pixels.size()) {
        throw ArgumentException("Array size must be at least width*height");
    }
    std::transform(pixels.begin(), pixels.end(), _pixels.begin(), [](const Color& c) { return Color32(c); });
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, Width() - 1);
    y = std::clamp(y, 0, Height() - 1);
    return _pixels[static_cast<std::size_t>(y) * Width() + x];
}

Color Texture2D::GetPixel(int x, int y) const {
    return Color(GetPixel32(x, y));
}

void Texture2D::SetPixel32(int x, int y, const Color32& color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
        return;
    }
    _pixels[static_cast<std::size_t>(y) * Width() + x] = color;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    SetPixel32(x, y, Color32(color));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half positions, hence the shift by 0.5. With a width of 4, u 0.5 gives
    // fx 1.5, an equal blend of pixels 1 and 2. At u 0, fx is -0.5 and x0 is -1; GetPixel clamps
    // that to column 0, so the edge colour comes back unchanged.
    const float fx = std::clamp(u, 0.0f, 1.0f) * Width() - 0.5f;
    const float fy = std::clamp(v, 0.0f, 1.0f) * Height() - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    (void)updateMipmaps;
    if (makeNoLongerReadable) {
        // Applying again with false does not restore the flag; LoadImage does.
        _readable = false;
    }
    Touch();
}

void Texture2D::Reinitialize(int width, int height) {
    if (width < 1 || height < 1) {
        throw ArgumentException("Texture dimensions must be positive.");
    }
    _pixels.assign(static_cast<std::size_t>(width) * height, Color32());
    SetSize(width, height);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    // Decoding into a local leaves the texture untouched when it fails. Pixels and size are then
    // replaced together to keep their counts in step.
    DecodedImage image;
    if (!ImageCodec::Decode(bytes, image)) {
        return false;
    }
    _pixels = std::move(image.pixels);
    SetSize(image.width, image.height);
    _readable = true;
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    return ImageCodec::EncodePng(_pixels, Width(), Height());
}

}  // namespace engine
