/*
 * Connects a weapon's scene object to the weapon switcher and builds the future that carries the
 * object to the trash bin. MoveToTrashBin keeps what it returns in the future member, which lets
 * OnDestroy cancel a flight that outlives its object. Running the returned future is left to the
 * caller.
 */
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponTrashBinElement.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/SceneObjectExtension.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Future.h"
#include "game/Scripts/Futures/TranslatePositionAnimationCurveFuture.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveLibrary.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Game::Weapons::WeaponSwitch {

using Effects::AnimationCurveLibrary::AnimationSettingsType;

void WeaponTrashBinElement::Awake() {
    if (auto switcher = GameServices::GameServicesHub::WeaponSwitcher()) {
        switcher->RegistryWeaponElement(this);
    }
}

void WeaponTrashBinElement::OnDestroy() {
    if (auto switcher = GameServices::GameServicesHub::WeaponSwitcher()) {
        switcher->UnRegistryWeaponElement(this);
    }
    if (future) {
        // Keep the flight alive while its listeners hear the cancellation.
        const IFuturePtr flight = future;
        flight->Cancel();
    }
}

WeaponTrashBinElement::IFuturePtr WeaponTrashBinElement::MoveToTrashBin(engine::Transform* target) {
    // Runs on each request, before the kind of flight is chosen, so it also fires with a custom
    // reaction or without a target.
    if (additionalAction) {
        additionalAction();
    }
    // Checked before the target, so a custom reaction is handed out even when there is no arena
    // bin.
    if (customTrashBinReactionFuture) {
        future = customTrashBinReactionFuture;
        return future;
    }
    if (target == nullptr) {
        future = std::make_shared<Basement::ZuvekFramework::Futures::DummyBreakFuture>();
        return future;
    }
    SceneObjectExtension::SetLayerRecursively(&GetGameObject(), engine::LayerMask::NameToLayer(IgnoreLayer));
    const engine::Vector3 from = GetTransform().Position();
    const engine::Vector3 to = target->Position();
    // Only the height difference decides: from y 2 to y 5 gives 3 and the normal curves, from y 2
    // to y -1 gives -3 and the inverted ones. Equal heights give 0 and count as normal.
    const AnimationSettingsType type = to.y - from.y >= 0.0f
                                           ? AnimationSettingsType::TrashBinFlyAnimation
                                           : AnimationSettingsType::TrashBinFlyInvertedAnimation;
    auto configs = GameServices::GameServicesHub::ConfigsService();
    auto library = configs ? configs->AnimationCurveLibrary() : nullptr;
    if (!library) {
        throw engine::InvalidOperationException("No AnimationCurveLibrary for the trash-bin flight");
    }
    future = std::make_shared<::Futures::TranslatePositionAnimationCurveFuture>(
        engine::Ref<engine::Transform>(&GetTransform()), engine::Vector2(to.x, to.y), (*library)[type]);
    return future;
}

}  // namespace Game::Weapons::WeaponSwitch
