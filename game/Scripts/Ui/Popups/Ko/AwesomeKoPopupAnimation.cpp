/*
 * Plays the banner's show, next-state and hide animations as coroutines that yield a future for
 * each timed step. AnimateShow ends by starting AnimateKo as a separate future, so the show can
 * finish while the highlight loop goes on. That future is held in koAnimationFuture, through which
 * AnimateHide and Drop cancel it. Setup must have stored the popup before any of the animations
 * runs.
 */
#include "game/Scripts/Ui/Popups/Ko/AwesomeKoPopupAnimation.h"

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Ui/Popups/Ko/KoAnimationSteps.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopupAnimation.h"

namespace Ui::Popups::Ko {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Steps = IKoAnimation::Steps;

Steps AwesomeKoPopupAnimation::AnimateShow() {
    koPopup->PlaySound(KoPopupAnimation::CoinsExplosionSound);
    co_yield FutureUtils::Wait(SoundDelay)->Run();
    koPopup->PlaySound(AwesomeKoSound);
    koPopup->PlaySound(KoPopupAnimation::KoCoinsSound);
    KoAnimationSteps::SetActive(koPopup->AwesomeKoRoot, true);
    co_yield KoAnimationSteps::RunTogether(
        KoAnimationSteps::ScaleImage(koPopup->AwesomeKoImage, 0.0f, 1.0f, AnimationFadeKoTime),
        KoAnimationSteps::ScaleImage(koPopup->AwesomeKoAdditiveImage, 0.0f, 1.0f, AnimationFadeKoTime));
    // A loop from an earlier show is cancelled before its handle is overwritten, as CancelLoop
    // could not reach it afterwards.
    CancelLoop();
    const engine::Ref<engine::Image> image = koPopup->AwesomeKoImage;
    const engine::Ref<engine::Image> highlight = koPopup->AwesomeKoHighlightImage;
    koAnimationFuture =
        FutureUtils::Coroutine([this, image, highlight] { return AnimateKo(image, highlight); })->Run();
}

Steps AwesomeKoPopupAnimation::AnimateKo(engine::Ref<engine::Image> image,
                                         engine::Ref<engine::Image> highlight) {
    // Both references are tested before each cycle, so the loop ends by itself once either image
    // is gone.
    while (image && highlight) {
        // The sweep's geometry is read at every cycle, so a resized banner is swept over its new width.
        const engine::RectTransform* imageRect = KoAnimationSteps::RectOf(image);
        engine::RectTransform* highlightRect = KoAnimationSteps::RectOf(highlight);
        const float kx = imageRect->AnchoredPosition().x;
        const float w = imageRect->SizeDelta().x;
        const float y = highlightRect->AnchoredPosition().y;
        // The sweep runs two thirds of the width to each side of the banner's x: with kx = 100 and
        // w = 300 it goes from -100 to 300. The highlight keeps its own y.
        const auto sweep =
            KoAnimationSteps::MoveFromTo(highlightRect, {kx - w / 1.5f, y}, {kx + w / 1.5f, y}, SweepTime);
        const auto pulse = FutureUtils::SequenceFuture(
            {KoAnimationSteps::FadeImage(koPopup->AwesomeKoBlurImage, 0.5f, 1.0f, BlurHalfTime),
             KoAnimationSteps::FadeImage(koPopup->AwesomeKoBlurImage, 1.0f, 0.5f, BlurHalfTime)});
        // The delayed sweep takes 1.0 + 0.3 = 1.3 s and the pulse 0.5 + 0.5 = 1.0 s, so the blur
        // rests at 0.5 for the last 0.3 s of a cycle.
        co_yield KoAnimationSteps::RunTogether(FutureUtils::Delay(SweepDelay, sweep), pulse);
    }
}

Steps AwesomeKoPopupAnimation::AnimateNextState() {
    // Hides the pictures without cancelling the highlight loop, which is left to AnimateHide and
    // Drop.
    KoAnimationSteps::SetActive(koPopup->AwesomeKoImage, false);
    KoAnimationSteps::SetActive(koPopup->AwesomeKoBlurImage, false);
    KoAnimationSteps::SetActive(koPopup->AwesomeKoAdditiveImage, false);
    co_yield KoAnimationSteps::MoveUp(koPopup->KoResult, AnimationFadeKoTime)->Run();
}

Steps AwesomeKoPopupAnimation::AnimateHide() {
    // Comes first because the loop also fades the blur image and would work against the fade to
    // zero below.
    CancelLoop();
    KoAnimationSteps::SetActive(koPopup->AwesomeKoRoot, true);
    co_yield KoAnimationSteps::RunTogether(
        KoAnimationSteps::FadeImage(koPopup->AwesomeKoImage, 0.0f, AnimationFadeKoTime),
        KoAnimationSteps::ScaleImageTo(koPopup->AwesomeKoAdditiveImage, 0.0f, AnimationFadeKoTime),
        KoAnimationSteps::FadeImage(koPopup->AwesomeKoBlurImage, 0.0f, AnimationFadeKoTime));
}

void AwesomeKoPopupAnimation::CancelLoop() {
    if (koAnimationFuture) {
        // The copy keeps the future alive through Cancel, while the member is already empty for
        // any code that Cancel reaches.
        const auto running = koAnimationFuture;
        koAnimationFuture.reset();
        running->Cancel();
    }
}

void AwesomeKoPopupAnimation::Drop() {
    // Lets the base class's Drop run only once, however often this is called.
    if (dropped) {
        return;
    }
    dropped = true;
    CancelLoop();
    LoopBehaviour::Drop();
}

}  // namespace Ui::Popups::Ko
