/*
 * Plays the plain KO banner as coroutines over elements that belong to the popup. Showing starts
 * with the coin sound, waits, then plays the two KO sounds and scales the banner image; the next
 * state switches that image off and moves the result block up; hiding fades the image. The phases
 * use the popup pointer without a check, so Setup must come before them.
 */
#include "game/Scripts/Ui/Popups/Ko/KoPopupAnimation.h"

#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "engine/math/AnimationCurve.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Futures/ScaleTransformAnimationCurveFuture.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveLibrary.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Popups/Ko/KoAnimationSteps.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"

namespace Ui::Popups::Ko {

using Basement::ZuvekFramework::AppEngine::FutureUtils;

namespace {
// The scale curve of the KoAnimation set; a straight line (warned) without the library or the set.
engine::AnimationCurve KoScaleCurve() {
    using Game::Effects::AnimationCurveLibrary::AnimationSettingsType;
    using Game::Effects::AnimationCurveLibrary::DynamicData;
    // A null at any link of this chain ends in the same linear fallback, so the show does not
    // depend on the curve library being there.
    const auto configs = Game::GameServices::GameServicesHub::ConfigsService();
    const auto library = configs ? configs->AnimationCurveLibrary() : nullptr;
    const DynamicData* set = library ? library->TryGetValue(AnimationSettingsType::KoAnimation) : nullptr;
    if (set == nullptr) {
        engine::Log::Warning("[KoPopupAnimation] no KoAnimation curve set: the banner scales linearly");
        return DynamicData::Linear();
    }
    return set->ScaleCurve();
}
}  // namespace

IKoAnimation::Steps KoPopupAnimation::AnimateShow() {
    koPopup->PlaySound(CoinsExplosionSound);
    // The coroutine is held here, so the KO sounds and the banner start after SoundDelay; with
    // both constants at 0.3 the show lasts about 0.6 in all.
    co_yield FutureUtils::Wait(SoundDelay)->Run();
    koPopup->PlaySound(KoSound);
    koPopup->PlaySound(KoCoinsSound);
    KoAnimationSteps::SetActive(koPopup->KoRoot, true);
    const engine::AnimationCurve curve = KoScaleCurve();
    engine::Transform& transform = koPopup->KoImage->GetGameObject().GetTransform();
    // Read for z alone: x and y end at 1 whatever they were, so a scale of (0, 0, 2) goes to (1,
    // 1, 2).
    const engine::Vector3 start = transform.LocalScale();
    co_yield std::make_shared<::Futures::ScaleTransformAnimationCurveFuture>(
        engine::Ref<engine::Transform>(&transform), engine::Vector3(1.0f, 1.0f, start.z), AnimationTime,
        curve, curve, std::nullopt)
        ->Run();
}

IKoAnimation::Steps KoPopupAnimation::AnimateNextState() {
    KoAnimationSteps::SetActive(koPopup->KoImage, false);
    co_yield KoAnimationSteps::MoveUp(koPopup->KoResult, AnimationTime)->Run();
}

IKoAnimation::Steps KoPopupAnimation::AnimateHide() {
    KoAnimationSteps::SetActive(koPopup->KoRoot, true);
    co_yield KoAnimationSteps::FadeImage(koPopup->KoImage, 0.0f, AnimationTime)->Run();
}

// The flag is set before the base call, so a repeated or nested Drop returns without reaching the
// base again.
void KoPopupAnimation::Drop() {
    if (dropped) {
        return;
    }
    dropped = true;
    LoopBehaviour::Drop();
}

}  // namespace Ui::Popups::Ko
