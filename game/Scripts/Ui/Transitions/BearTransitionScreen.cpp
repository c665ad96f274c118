/*
 * Plays a mask transition as one coroutine: bring the window to the front, activate it, shrink the
 * mask, grow it again, deactivate. Transit cancels a running pass before starting another, and
 * Hide, Drop and the destructor cancel it too, because the coroutine works on this object.
 */
#include "game/Scripts/Ui/Transitions/BearTransitionScreen.h"

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Common/EasingFunctions/EasingFunction.h"
#include "game/Scripts/Futures/ScaleTransformEasingFunctionFuture.h"

namespace Ui::Transitions {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using FutureEnumerator = Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
using Ease = Common::EasingFunctions::EasingFunction::Ease;

BearTransitionScreen::BearTransitionScreen(engine::GameObject* templateObject, engine::RectTransform* parent)
    : TransitionScreen(templateObject, parent, UiManager::WindowType::BearTransition) {}

BearTransitionScreen::~BearTransitionScreen() {
    Cancel();
}

void BearTransitionScreen::Create() {
    TransitionScreen::Create();
    maskRect = GetRectangle(MaskImageKey);
}

void BearTransitionScreen::Transit() {
    Cancel();
    future = FutureUtils::Coroutine([this]() -> FutureEnumerator {
        // Siblings are drawn in order, so being last puts the mask above the rest under the same
        // parent.
        if (engine::GameObject* object = sceneObject()) {
            object->GetTransform().SetAsLastSibling();
        }
        SetActive(true);
        const engine::Ref<engine::Transform> mask(maskRect ? &maskRect->GetTransform() : nullptr);
        // Each co_yield holds the routine until its scaling ends, so the two halves run in turn,
        // 0.3 s + 0.3 s = 0.6 s in total.
        co_yield std::make_shared<::Futures::ScaleTransformEasingFunctionFuture>(mask, MaxScale, MinScale,
                                                                                 Ease::Linear, ScalingTime)
            ->Run();
        co_yield std::make_shared<::Futures::ScaleTransformEasingFunctionFuture>(mask, MinScale, MaxScale,
                                                                                 Ease::Linear, ScalingTime)
            ->Run();
        SetActive(false);
    });
    future->Run();
}

void BearTransitionScreen::Hide(bool dropItem, bool outSide) {
    Cancel();
    TransitionScreen::Hide(dropItem, outSide);
}

void BearTransitionScreen::Drop() {
    Cancel();
    TransitionScreen::Drop();
}

void BearTransitionScreen::Cancel() {
    if (future) {
        // Emptied before Cancel, so a call back into this method does not cancel twice.
        auto running = std::move(future);
        future = nullptr;
        running->Cancel();
    }
}

}  // namespace Ui::Transitions
