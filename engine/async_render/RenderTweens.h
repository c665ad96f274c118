#pragma once

#include "engine/async/Tween.h"
#include "engine/math/Color.h"

namespace engine {

class Camera;
class LineRenderer;
class SpriteRenderer;

// The two end colours of a line, tweened together.
struct LineColors {
    engine::Color start;
    engine::Color end;

    friend constexpr LineColors operator+(const LineColors& x, const LineColors& y) {
        return {x.start + y.start, x.end + y.end};
    }
    friend constexpr LineColors operator-(const LineColors& x, const LineColors& y) {
        return {x.start - y.start, x.end - y.end};
    }
    friend constexpr LineColors operator*(const LineColors& x, float s) { return {x.start * s, x.end * s}; }
    friend constexpr bool operator==(const LineColors& x, const LineColors& y) = default;
};

// Tweens of render components: sprite colour and alpha, line end colours, the orthographic size of
// a camera. Each tween is linked to its component (it dies with it, and Tweens::KillTarget on the
// component stops it) and otherwise behaves like any tween of Tweens: it plays from the frame
// after it was made, on scaled game time unless told. Main thread only.
class RenderTweens {
public:
    // The sprite's alpha to `alpha`; its rgb is left to whoever else sets it.
    static TweenPtr Fade(SpriteRenderer* renderer, float alpha, float duration);
    // The sprite's whole colour, alpha included.
    static TweenPtr Color(SpriteRenderer* renderer, const engine::Color& to, float duration);
    // Both end colours of the line from `from` to `to` (the line shows `from` once the tween starts).
    static TweenPtr Colors(LineRenderer* line, const LineColors& from, const LineColors& to, float duration);
    static TweenPtr OrthographicSize(Camera* camera, float to, float duration);
};

}  // namespace engine
