/*
 * Turns UI properties into tweens by giving tween::Linked a getter and a setter for each. The
 * start value is read from the component, so callers pass only the end value. The single-axis
 * moves share one helper; the other factories write their whole property at each step.
 */
#include "engine/async_ui/UiTweens.h"

#include <utility>

#include "engine/async/LinkedTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// `axis` indexes the vector: 0 for x, 1 for y.
TweenPtr AnchoredAxis(RectTransform* rect, int axis, float to, float duration) {
    return tween::Linked<float>(
        rect, "rect", [rect, axis] { return rect->AnchoredPosition()[axis]; },
        [rect, axis](const float& v) {
            // Starts from the current position at each step, so the other axis keeps what was set
            // meanwhile: at (10, 20), axis 1 and value 35 give (10, 35).
            Vector2 p = rect->AnchoredPosition();
            p[axis] = v;
            rect->SetAnchoredPosition(p);
        },
        to, duration);
}

}  // namespace

TweenPtr UiTweens::Fade(Graphic* graphic, float alpha, float duration) {
    return tween::Linked<float>(
        graphic, "graphic", [graphic] { return graphic->Alpha(); },
        [graphic](const float& a) { graphic->SetAlpha(a); }, alpha, duration);
}

TweenPtr UiTweens::Color(Graphic* graphic, const engine::Color& to, float duration) {
    return tween::Linked<engine::Color>(
        graphic, "graphic", [graphic] { return graphic->GetColor(); },
        [graphic](const engine::Color& c) { graphic->SetColor(c); }, to, duration);
}

// The pointer type picks between this and the Graphic overload.
TweenPtr UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return tween::Linked<float>(
        group, "group", [group] { return group->Alpha(); }, [group](const float& a) { group->SetAlpha(a); },
        alpha, duration);
}

TweenPtr UiTweens::FillAmount(Image* image, float to, float duration) {
    return tween::Linked<float>(
        image, "image", [image] { return image->FillAmount(); },
        [image](const float& amount) { image->SetFillAmount(amount); }, to, duration);
}

// Writes both coordinates at each step, so a single-axis tween running on the same rectangle would
// be overwritten; use AnchoredMoveX and AnchoredMoveY together when the axes need separate timing.
TweenPtr UiTweens::AnchoredMove(RectTransform* rect, const Vector2& to, float duration) {
    return tween::Linked<Vector2>(
        rect, "rect", [rect] { return rect->AnchoredPosition(); },
        [rect](const Vector2& p) { rect->SetAnchoredPosition(p); }, to, duration);
}

TweenPtr UiTweens::AnchoredMoveX(RectTransform* rect, float to, float duration) {
    return AnchoredAxis(rect, 0, to, duration);
}

TweenPtr UiTweens::AnchoredMoveY(RectTransform* rect, float to, float duration) {
    return AnchoredAxis(rect, 1, to, duration);
}

}  // namespace engine
