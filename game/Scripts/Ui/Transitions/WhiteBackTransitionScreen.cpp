/*
 * Flashes an image over the screen in one coroutine: bring to front, activate, fade in, hold, fade
 * out, deactivate. Setup may change the timings, Create must find the image before Transit uses
 * it, and every way of ending the window cancels the coroutine, which works on this object.
 */
#include "game/Scripts/Ui/Transitions/WhiteBackTransitionScreen.h"

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Futures/ImageColorFuture.h"

namespace Ui::Transitions {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using FutureEnumerator = Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;

WhiteBackTransitionScreen::WhiteBackTransitionScreen(engine::GameObject* templateObject,
                                                     engine::RectTransform* parent)
    : TransitionScreen(templateObject, parent, UiManager::WindowType::WhiteTransition) {}

WhiteBackTransitionScreen::~WhiteBackTransitionScreen() {
    Cancel();
}

void WhiteBackTransitionScreen::Setup(float fadeInTimeValue, float fadeOutTimeValue, float fadeDelayValue) {
    // The coroutine reads these fields as it reaches each stage, so a change during a run affects
    // the stages not yet started. The defaults add up to 0.3 + 0.7 + 1.3 = 2.3 s.
    fadeInTime = fadeInTimeValue;
    fadeOutTime = fadeOutTimeValue;
    fadeDelay = fadeDelayValue;
}

void WhiteBackTransitionScreen::Create() {
    TransitionScreen::Create();
    backImage = GetElementComponent<engine::Image>(BackImageKey);
}

void WhiteBackTransitionScreen::Transit() {
    // Without this an earlier pass would go on fading the same image and deactivate the window in
    // the middle of the new one.
    Cancel();
    future = FutureUtils::Coroutine([this]() -> FutureEnumerator {
        if (engine::GameObject* object = sceneObject()) {
            object->GetTransform().SetAsLastSibling();
        }
        SetActive(true);
        co_yield std::make_shared<::Futures::ImageColorFuture>(backImage.Get(), 0.0f, 1.0f, fadeInTime)
            ->Run();
        co_yield FutureUtils::Wait(fadeDelay)->Run();
        co_yield std::make_shared<::Futures::ImageColorFuture>(backImage.Get(), 1.0f, 0.0f, fadeOutTime)
            ->Run();
        SetActive(false);
    });
    future->Run();
}

void WhiteBackTransitionScreen::Hide(bool dropItem, bool outSide) {
    Cancel();
    TransitionScreen::Hide(dropItem, outSide);
}

void WhiteBackTransitionScreen::Drop() {
    Cancel();
    TransitionScreen::Drop();
}

void WhiteBackTransitionScreen::Cancel() {
    if (future) {
        // Moved out first, so the member is already empty if Cancel leads back here.
        auto running = std::move(future);
        future = nullptr;
        running->Cancel();
    }
}

}  // namespace Ui::Transitions
