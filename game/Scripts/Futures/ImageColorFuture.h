#pragma once

#include "game/Scripts/Futures/ColorTargetFuture.h"

namespace Futures {

// Animates a UI image's colour (popups, buttons, greyed cards) linearly per RGBA channel and ends on the end
// colour, also when cancelled.
class ImageColorFuture final : public ColorTargetFuture {
public:
    ImageColorFuture(ColorTarget image, const engine::Color& from_, const engine::Color& to_, float time_)
        : ColorTargetFuture(std::move(image), from_, to_, time_) {}
    ImageColorFuture(ColorTarget image, const engine::Color& to_, float time_)
        : ColorTargetFuture(std::move(image), to_, time_) {}
    ImageColorFuture(ColorTarget image, float fromAlpha, float toAlpha, float time_)
        : ColorTargetFuture(std::move(image), fromAlpha, toAlpha, time_) {}
    ImageColorFuture(ColorTarget image, float toAlpha, float time_)
        : ColorTargetFuture(std::move(image), toAlpha, time_) {}
};

}  // namespace Futures
