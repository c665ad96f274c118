/*
 * Turns render component properties into tweens by giving tween::Linked a getter, a setter and the
 * argument's name. The lambdas hold bare component pointers, so they rely on the link to the
 * component.
 */
#include "engine/async_render/RenderTweens.h"

#include <utility>

#include "engine/async/LinkedTween.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

TweenPtr RenderTweens::Fade(SpriteRenderer* renderer, float alpha, float duration) {
    return tween::Linked<float>(
        renderer, "renderer", [renderer] { return renderer->GetColor().a; },
        [renderer](const float& a) {
            // Reads the colour at each step, so rgb changes made meanwhile survive. The type is
            // written engine::Color because plain Color names the member function here.
            engine::Color c = renderer->GetColor();
            c.a = a;
            renderer->SetColor(c);
        },
        alpha, duration);
}

TweenPtr RenderTweens::Color(SpriteRenderer* renderer, const engine::Color& to, float duration) {
    return tween::Linked<engine::Color>(
        renderer, "renderer", [renderer] { return renderer->GetColor(); },
        [renderer](const engine::Color& c) { renderer->SetColor(c); }, to, duration);
}

TweenPtr RenderTweens::Colors(LineRenderer* line, const LineColors& from, const LineColors& to,
                              float duration) {
    // The start comes from the argument, not from the line, and is captured by value because the
    // reference may be gone when the getter runs.
    return tween::Linked<LineColors>(
        line, "line", [from] { return from; },
        [line](const LineColors& c) {
            line->SetStartColor(c.start);
            line->SetEndColor(c.end);
        },
        to, duration);
}

TweenPtr RenderTweens::OrthographicSize(Camera* camera, float to, float duration) {
    return tween::Linked<float>(
        camera, "camera", [camera] { return camera->OrthographicSize(); },
        [camera](const float& size) { camera->SetOrthographicSize(size); }, to, duration);
}

}  // namespace engine
