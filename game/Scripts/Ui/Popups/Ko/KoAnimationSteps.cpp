/*
 * Builds the tween futures the knock-out grade animations are assembled from: anchored moves,
 * alpha fades and uniform scales, all with linear easing where an easing is passed. The move, fade
 * and scale helpers return a future that has not been started. RunAll gathers such futures into
 * one composite and starts it, so a caller normally creates its parts and hands them over as a
 * group. The activation helpers and RectOf accept a null reference, while the tween builders
 * expect a real one.
 */
#include "game/Scripts/Ui/Popups/Ko/KoAnimationSteps.h"

#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"
#include "game/Scripts/Futures/ImageColorFuture.h"
#include "game/Scripts/Futures/ScaleTransformEasingFunctionFuture.h"
#include "game/Scripts/Futures/TranslateAnchoredPositionEasingFunctionFuture.h"

namespace Ui::Popups::Ko {

namespace {
using Ease = Common::EasingFunctions::EasingFunction::Ease;
}  // namespace

// The start position is read when the future is built, not when it runs, so build it only once the
// rectangle is in place. With y at -100 the target becomes 1900, and x stays the same. The
// reference must not be null.
KoAnimationSteps::FuturePtr KoAnimationSteps::MoveUp(const engine::Ref<engine::RectTransform>& rect,
                                                     float time) {
    const engine::Vector2 from = rect->AnchoredPosition();
    return MoveFromTo(rect, from, {from.x, from.y + ResultLift}, time);
}

KoAnimationSteps::FuturePtr KoAnimationSteps::MoveTo(const engine::Ref<engine::RectTransform>& rect,
                                                     const engine::Vector2& to, float time) {
    return std::make_shared<::Futures::TranslateAnchoredPositionEasingFunctionFuture>(rect, to, Ease::Linear,
                                                                                      time);
}

KoAnimationSteps::FuturePtr KoAnimationSteps::MoveFromTo(const engine::Ref<engine::RectTransform>& rect,
                                                         const engine::Vector2& from,
                                                         const engine::Vector2& to, float time) {
    return std::make_shared<::Futures::TranslateAnchoredPositionEasingFunctionFuture>(rect, from, to,
                                                                                      Ease::Linear, time);
}

// The overloads differ only in their number of floats: two mean target and time, three mean start,
// target and time. Leaving one out still compiles but changes the meaning.
KoAnimationSteps::FuturePtr KoAnimationSteps::FadeImage(const engine::Ref<engine::Image>& image, float to,
                                                        float time) {
    return std::make_shared<::Futures::ImageColorFuture>(image, to, time);
}

KoAnimationSteps::FuturePtr KoAnimationSteps::FadeImage(const engine::Ref<engine::Image>& image, float from,
                                                        float to, float time) {
    return std::make_shared<::Futures::ImageColorFuture>(image, from, to, time);
}

KoAnimationSteps::FuturePtr KoAnimationSteps::ScaleImage(const engine::Ref<engine::Image>& image, float from,
                                                         float to, float time) {
    // The scale acts on the transform of the image's game object, so children of that object scale
    // with it.
    return std::make_shared<::Futures::ScaleTransformEasingFunctionFuture>(
        engine::Ref<engine::Transform>(&image->GetGameObject().GetTransform()), from, to, Ease::Linear, time);
}

KoAnimationSteps::FuturePtr KoAnimationSteps::ScaleImageTo(const engine::Ref<engine::Image>& image, float to,
                                                           float time) {
    return std::make_shared<::Futures::ScaleTransformEasingFunctionFuture>(
        engine::Ref<engine::Transform>(&image->GetGameObject().GetTransform()), to, Ease::Linear, time);
}

KoAnimationSteps::FuturePtr KoAnimationSteps::RunAll(const std::vector<FuturePtr>& parts) {
    std::vector<FuturePtr> running;
    // Null entries stand for optional elements the popup does not have, so callers can pass them
    // without checking.
    for (const auto& part : parts) {
        if (part) {
            running.push_back(part);
        }
    }
    return std::make_shared<Basement::ZuvekFramework::Futures::Util::CompositeFuture>(running)->Run();
}

// The result is a borrowed pointer that the game object owns, and it is null when the image is
// null.
engine::RectTransform* KoAnimationSteps::RectOf(const engine::Ref<engine::Image>& image) {
    return image ? image->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void KoAnimationSteps::SetActive(const engine::Ref<engine::Image>& image, bool active) {
    if (image) {
        image->GetGameObject().SetActive(active);
    }
}

void KoAnimationSteps::SetActive(const engine::Ref<engine::RectTransform>& rect, bool active) {
    if (rect) {
        rect->GetGameObject().SetActive(active);
    }
}

void KoAnimationSteps::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace Ui::Popups::Ko
