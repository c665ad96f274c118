#pragma once

#include "game/Scripts/Futures/ColorTargetFuture.h"

namespace Futures {

// Animates a sprite renderer's tint (damage marks, fade launchers, burning spatter) linearly per RGBA channel
// and ends on the end colour, also when cancelled.
class SpriteRendererColorFuture final : public ColorTargetFuture {
public:
    SpriteRendererColorFuture(ColorTarget spriteRenderer, const engine::Color& from_,
                              const engine::Color& to_, float time_)
        : ColorTargetFuture(std::move(spriteRenderer), from_, to_, time_) {}
    SpriteRendererColorFuture(ColorTarget spriteRenderer, const engine::Color& to_, float time_)
        : ColorTargetFuture(std::move(spriteRenderer), to_, time_) {}
    SpriteRendererColorFuture(ColorTarget spriteRenderer, float fromAlpha, float toAlpha, float time_)
        : ColorTargetFuture(std::move(spriteRenderer), fromAlpha, toAlpha, time_) {}
    SpriteRendererColorFuture(ColorTarget spriteRenderer, float toAlpha, float time_)
        : ColorTargetFuture(std::move(spriteRenderer), toAlpha, time_) {}
};

}  // namespace Futures
