#pragma once

#include "engine/async/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of UI elements: the colour and alpha of any graphic (images, raw images, texts), the alpha
// of a canvas group, an image's fill amount, a rectangle's anchored position. Each tween is linked
// to its component (it dies with it, and Tweens::KillTarget on the component stops it) and otherwise
// behaves like any tween of Tweens: it plays from the frame after it was made, on scaled game time
// unless told (popups usually say SetUpdate(true)). Main thread only.
class UiTweens {
public:
    // The graphic's alpha to `alpha`; its rgb is left to whoever else sets it.
    static TweenPtr Fade(Graphic* graphic, float alpha, float duration);
    // The graphic's whole colour, alpha included.
    static TweenPtr Color(Graphic* graphic, const engine::Color& to, float duration);
    // The group's own alpha (kept within 0..1 by the group, so overshooting eases flatten at the ends).
    static TweenPtr Fade(CanvasGroup* group, float alpha, float duration);
    // Kept within 0..1 by the image.
    static TweenPtr FillAmount(Image* image, float to, float duration);
    static TweenPtr AnchoredMove(RectTransform* rect, const Vector2& to, float duration);
    static TweenPtr AnchoredMoveX(RectTransform* rect, float to, float duration);
    static TweenPtr AnchoredMoveY(RectTransform* rect, float to, float duration);
};

}  // namespace engine
