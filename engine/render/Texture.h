#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

// Common state of every texture: size, sampling and an identity the back-ends key their GPU copies
// by. Textures are assets shared through std::shared_ptr; when the last owner lets go, the id is
// queued so the desktop back-end frees its GPU copy on the next frame (the null back-end ignores it).
class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const noexcept { return _width; }
    int Height() const noexcept { return _height; }
    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    FilterMode GetFilterMode() const noexcept { return _filterMode; }
    void SetFilterMode(FilterMode mode) noexcept { _filterMode = mode, ++_revision; }
    TextureWrapMode WrapMode() const noexcept { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode) noexcept { _wrapMode = mode, ++_revision; }
    int AnisoLevel() const noexcept { return _anisoLevel; }
    void SetAnisoLevel(int level) noexcept { _anisoLevel = level, ++_revision; }

    // Unique for the life of the process.
    std::uint64_t Id() const noexcept { return _id; }
    // Bumped whenever the GPU copy must be refreshed (pixels applied, sampling changed).
    std::uint64_t Revision() const noexcept { return _revision; }

    // Ids of textures destroyed since the last call (back-ends free their copies).
    static std::vector<std::uint64_t> TakeReleasedIds();

protected:
    Texture(int width, int height);
    void SetSize(int width, int height) noexcept { _width = width, _height = height, ++_revision; }
    void Touch() noexcept { ++_revision; }

private:
    std::string _name;
    int _width = 0;
    int _height = 0;
    FilterMode _filterMode = FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Clamp;
    int _anisoLevel = 1;
    std::uint64_t _id = 0;
    std::uint64_t _revision = 1;
};

}  // namespace engine
