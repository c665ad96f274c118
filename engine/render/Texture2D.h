#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat { RGBA32, RGBAHalf };

// An RGBA texture, 8 bits per channel, whose pixels live on the CPU (rows bottom-up, as mip 0) and
// are uploaded by the desktop back-end after Apply. Sprites, materials and decoded images use it.
class Texture2D final : public Texture {
public:
    // Filled with transparent black. Sizes below 1 are refused with ArgumentException.
    static std::shared_ptr<Texture2D> Create(int width, int height);
    // PNG or JPEG bytes; nullptr when they cannot be decoded.
    static std::shared_ptr<Texture2D> FromImage(std::span<const std::uint8_t> bytes);
    // A 1x1 opaque white texture shared by untextured geometry.
    static const std::shared_ptr<Texture2D>& White();

    TextureFormat Format() const noexcept { return TextureFormat::RGBA32; }
    bool IsReadable() const noexcept { return _readable; }

    // Mip 0, bottom row first.
    const std::vector<Color32>& GetPixels32() const noexcept { return _pixels; }
    std::vector<Color> GetPixels() const;
    // The count must be width x height (ArgumentException otherwise).
    void SetPixels32(std::span<const Color32> pixels);
    void SetPixels(std::span<const Color> pixels);
    // Out-of-range coordinates are clamped (reads) or ignored (writes).
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    void SetPixel32(int x, int y, const Color32& color);
    // Bilinear sample at normalised coordinates (clamped).
    Color GetPixelBilinear(float u, float v) const;

    // Marks the pixels for upload. makeNoLongerReadable drops the CPU copy after the next upload
    // in the desktop back-end; here it only clears IsReadable.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // New size, contents cleared to transparent black.
    void Reinitialize(int width, int height);
    // Decodes PNG or JPEG bytes into this texture, which takes the image's size. False (texture
    // unchanged) when the bytes are not an image.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> EncodeToPNG() const;

private:
    Texture2D(int width, int height);

    std::vector<Color32> _pixels;
    bool _readable = true;
};

}  // namespace engine
