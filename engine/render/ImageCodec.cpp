#include "engine/render/ImageCodec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A surface in RGBA byte order (R first in memory) with rows top-down, as SDL keeps them.
SDL_Surface* SurfaceFrom(std::span<const Color32> pixels, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        return nullptr;
    }
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    for (int row = 0; row < height; ++row) {
        const Color32* source = pixels.data() + static_cast<std::size_t>(height - 1 - row) * width;
        std::memcpy(bytes + static_cast<std::size_t>(row) * surface->pitch, source, sizeof(Color32) * width);
    }
    return surface;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view signature) {
    return bytes.size() >= signature.size() &&
           std::memcmp(bytes.data(), signature.data(), signature.size()) == 0;
}

using Loader = SDL_Surface* (*)(SDL_RWops*);

// The loader for the bytes' format, chosen by their signature: PNG and JPEG only. The library
// knows many more formats (vector images among them), none of which the codec promises or needs.
// Its typed load still runs every format's detection on the bytes (and the first that claims them
// loads them), so the two loaders are called directly: no other one ever sees the bytes.
Loader LoaderOf(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, std::string_view("\x89PNG\r\n\x1a\n", 8))) {
        return IMG_LoadPNG_RW;
    }
    if (StartsWith(bytes, std::string_view("\xff\xd8\xff", 3))) {
        return IMG_LoadJPG_RW;
    }
    return nullptr;
}

}  // namespace

bool ImageCodec::Decode(std::span<const std::uint8_t> bytes, DecodedImage& image) {
    const Loader load = LoaderOf(bytes);
    if (load == nullptr || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        return false;
    }
    SDL_Surface* loaded = load(stream);
    SDL_RWclose(stream);
    if (loaded == nullptr) {
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(rgba->h - 1 - row) * rgba->w,
                    source + static_cast<std::size_t>(row) * rgba->pitch, sizeof(Color32) * rgba->w);
    }
    SDL_FreeSurface(rgba);
    return true;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(std::span<const Color32> pixels, int width, int height) {
    std::vector<std::uint8_t> out;
    if (width < 1 || height < 1 || pixels.size() != static_cast<std::size_t>(width) * height) {
        return out;
    }
    SDL_Surface* surface = SurfaceFrom(pixels, width, height);
    if (surface == nullptr) {
        return out;
    }
    // SDL writes into a growing memory stream only through a fixed buffer; PNG of RGBA never
    // exceeds raw size plus zlib and chunk overhead.
    std::vector<std::uint8_t> buffer(pixels.size() * 4 + static_cast<std::size_t>(height) * 8 + 65536);
    SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (stream != nullptr && IMG_SavePNG_RW(surface, stream, 0) == 0) {
        const Sint64 size = SDL_RWtell(stream);
        out.assign(buffer.begin(), buffer.begin() + size);
    }
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    SDL_FreeSurface(surface);
    return out;
}

bool ImageCodec::WritePng(const std::string& path, std::span<const Color32> pixels, int width, int height) {
    const std::vector<std::uint8_t> png = EncodePng(pixels, width, height);
    if (png.empty()) {
        Log::Error("[Render] could not encode a " + std::to_string(width) + "x" + std::to_string(height) +
                   " PNG");
        return false;
    }
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!file.flush()) {
            Log::Error("[Render] could not write " + path);
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("[Render] could not write " + path);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool ImageCodec::ReadPng(const std::string& path, DecodedImage& image) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return Decode(bytes, image);
}

}  // namespace engine
