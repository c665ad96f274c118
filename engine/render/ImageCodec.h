#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // bottom row first
};

// PNG and JPEG decoding and PNG encoding (SDL2_image); needs no window or GL context.
class ImageCodec {
public:
    static bool Decode(std::span<const std::uint8_t> bytes, DecodedImage& image);
    // Pixels bottom row first; empty on failure.
    static std::vector<std::uint8_t> EncodePng(std::span<const Color32> pixels, int width, int height);
    static bool WritePng(const std::string& path, std::span<const Color32> pixels, int width, int height);
    static bool ReadPng(const std::string& path, DecodedImage& image);
};

}  // namespace engine
