/*
 * Slides the banner in from the left, then keeps two independent loops going, one sweeping the
 * highlight and one pulsing the blur. Setup gathers the popup's pieces into parts, and the
 * animations work on those, turning to the popup itself only for sounds and the result element.
 * AnimateShow starts the loops as separate futures so that it can finish itself, and AnimateHide
 * and Drop cancel both. Setup therefore has to come before any animation.
 */
#include "game/Scripts/Ui/Popups/Ko/ExtremeKoPopupAnimation.h"

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Ui/Popups/Ko/KoAnimationSteps.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopupAnimation.h"
#include "game/Scripts/Ui/UiManager/UiCanvases.h"

namespace Ui::Popups::Ko {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Steps = IKoAnimation::Steps;

void ExtremeKoPopupAnimation::Setup(KoPopup* popup) {
    koPopup = popup;
    parts = ReadParts(*popup);
}

ExtremeKoPopupAnimation::Parts ExtremeKoPopupAnimation::ReadParts(const KoPopup& popup) const {
    // The values are matched by position, so their order here must follow the order that Parts
    // expects.
    return {popup.ExtremeKoRoot,      popup.ExtremeKoImage,          popup.ExtremeKoAdditiveImage,
            popup.ExtremeKoBlurImage, popup.ExtremeKoHighlightImage, popup.ExtremeStripeEffectObject};
}

Steps ExtremeKoPopupAnimation::AnimateShow() {
    koPopup->PlaySound(KoPopupAnimation::CoinsExplosionSound);
    koPopup->PlaySound(GradeSound());
    koPopup->PlaySound(KoPopupAnimation::KoCoinsSound);
    co_yield FutureUtils::Wait(SoundDelay)->Run();

    // Both pictures start one canvas width to the left of where the template put them.
    engine::RectTransform* imageRect = KoAnimationSteps::RectOf(parts.image);
    engine::RectTransform* additiveRect = KoAnimationSteps::RectOf(parts.additive);
    // The template positions are read before the pictures are moved, because they are the targets
    // of the slide. Read after the move, they would make it end where it began.
    const engine::Vector2 imageAt = imageRect->AnchoredPosition();
    const engine::Vector2 additiveAt = additiveRect->AnchoredPosition();
    const engine::RectTransform* canvas = UiManager::UiCanvases::ParentFor(UiManager::WindowType::Ko);
    // With a canvas at x = 960 and 1920 wide, both pictures start at 960 - 1920 = -960. Without a
    // canvas both terms are 0, so they start at x = 0.
    const float cx = canvas != nullptr ? canvas->AnchoredPosition().x : 0.0f;
    const float cw = canvas != nullptr ? canvas->SizeDelta().x : 0.0f;
    imageRect->SetAnchoredPosition({cx - cw, imageAt.y});
    additiveRect->SetAnchoredPosition({cx - cw, additiveAt.y});

    // Activated only after the pictures have been moved aside, so they don't appear at their final
    // place before the slide.
    KoAnimationSteps::SetActive(parts.root, true);
    // Picture and additive copy share the same delay and duration, which makes them arrive
    // together.
    co_yield KoAnimationSteps::RunTogether(
        FutureUtils::Delay(SlideDelay, KoAnimationSteps::MoveTo(imageRect, imageAt, AnimationFadeKoTime)),
        FutureUtils::Delay(SlideDelay,
                           KoAnimationSteps::MoveTo(additiveRect, additiveAt, AnimationFadeKoTime)));

    if (parts.blur) {
        parts.blur->SetEnabled(true);
    }
    // The loops begin once the slide is over, so AnimateKo first reads the picture's x at rest.
    // Cancelling beforehand keeps a repeated show from losing the handles of loops already
    // running.
    CancelLoops();
    koAnimationFuture = FutureUtils::Coroutine([this] { return AnimateKo(); })->Run();
    koBlurAnimationFuture = FutureUtils::Coroutine([this] { return AnimateBlur(); })->Run();
}

Steps ExtremeKoPopupAnimation::AnimateKo() {
    while (parts.image && parts.highlight) {
        const engine::RectTransform* imageRect = KoAnimationSteps::RectOf(parts.image);
        engine::RectTransform* highlightRect = KoAnimationSteps::RectOf(parts.highlight);
        const float kx = imageRect->AnchoredPosition().x;
        const float w = imageRect->SizeDelta().x;
        const float y = highlightRect->AnchoredPosition().y;
        // Start and end lie two thirds of the width from the picture's x: kx = 50 and w = 600 give
        // -350 and 450. Both are worked out anew for each sweep, so a moved or resized picture is
        // followed.
        const engine::Vector2 from{kx - w / 1.5f, y};
        const engine::Vector2 to{kx + w / 1.5f, y};
        // The delay precedes the movement, so the first sweep also waits for SweepDelay after the
        // loop starts.
        co_yield FutureUtils::Delay(SweepDelay,
                                    KoAnimationSteps::MoveFromTo(highlightRect, from, to, SweepTime))
            ->Run();
    }
}

Steps ExtremeKoPopupAnimation::AnimateBlur() {
    while (parts.blur) {
        // The second fade ends at the 0.5 where the first begins, so the cycle repeats without a
        // jump in brightness.
        co_yield KoAnimationSteps::FadeImage(parts.blur, 0.5f, 1.0f, BlurHalfTime)->Run();
        co_yield KoAnimationSteps::FadeImage(parts.blur, 1.0f, 0.5f, BlurHalfTime)->Run();
    }
}

Steps ExtremeKoPopupAnimation::AnimateNextState() {
    // The loops are not cancelled here and last until AnimateHide or Drop.
    KoAnimationSteps::SetActive(parts.stripe, false);
    KoAnimationSteps::SetActive(parts.image, false);
    KoAnimationSteps::SetActive(parts.blur, false);
    KoAnimationSteps::SetActive(parts.additive, false);
    co_yield KoAnimationSteps::MoveUp(koPopup->KoResult, AnimationFadeKoTime)->Run();
}

Steps ExtremeKoPopupAnimation::AnimateHide() {
    // Has to precede the fades, as AnimateBlur would otherwise keep changing the blur that is
    // being faded to zero.
    CancelLoops();
    KoAnimationSteps::SetActive(parts.stripe, false);
    KoAnimationSteps::SetActive(parts.root, true);
    co_yield KoAnimationSteps::RunTogether(
        KoAnimationSteps::FadeImage(parts.image, 0.0f, AnimationFadeKoTime),
        KoAnimationSteps::ScaleImageTo(parts.additive, 0.0f, AnimationFadeKoTime),
        KoAnimationSteps::FadeImage(parts.blur, 0.0f, AnimationFadeKoTime));
}

void ExtremeKoPopupAnimation::CancelLoops() {
    // Iterates over pointers to the members, so that reset empties the members themselves. Each
    // handle is cleared before its Cancel, with the local copy holding the future until the call
    // returns.
    for (auto* loop : {&koAnimationFuture, &koBlurAnimationFuture}) {
        if (*loop) {
            const auto running = *loop;
            loop->reset();
            running->Cancel();
        }
    }
}

void ExtremeKoPopupAnimation::Drop() {
    if (dropped) {
        return;
    }
    // Set before the cleanup, so a further Drop returns at once and the base class's Drop is
    // called a single time.
    dropped = true;
    CancelLoops();
    LoopBehaviour::Drop();
}

}  // namespace Ui::Popups::Ko
