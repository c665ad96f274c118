/*
 * The loading calls are inline stubs: GetInfo reports 0 by 0, both load calls return 0 and
 * ReleaseTexture ignores its id. Only the callbacks given to Init are kept as state. No load call
 * here leads to them; they run when OnTextureLoad or OnTextureFail is called, until Deinit clears
 * them.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Native texture loading; Android loads nothing and answers empty values.
class ZkTextureManager {
public:
    // The engine's launch hook; nothing to do.
    static void RuntimeInitialize() {}

    class ZkTextureLoader {
    public:
        using Callback = std::function<void(std::intptr_t textureId, std::intptr_t texturePointer)>;
        struct Info {
            int width = 0;
            int height = 0;
        };

        static void Init(Callback load, Callback fail);
        static Info GetInfo(const std::string&) { return {}; }
        static std::intptr_t LoadTexture(const std::string&, bool) { return 0; }
        static std::intptr_t LoadTextureAsync(const std::string&, bool) { return 0; }
        static void ReleaseTexture(std::intptr_t) {}
        static void Deinit();
        static void OnTextureLoad(std::intptr_t textureId, std::intptr_t texturePointer);
        static void OnTextureFail(std::intptr_t textureId, std::intptr_t texturePointer);
    };
};
