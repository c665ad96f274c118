/*
 * Replaces the character with flying copies of the weapon's effect templates and reports the end
 * after a fixed time. StartFatality does all the visible work in one call: it clears the weapon,
 * hides the character, spawns and pushes the copies, then starts a single timer. That timer's
 * action uses this, so both Drop and the destructor stop it. FatalityAnimations::Install connects
 * this class and the head explosion to the damage controller, which then gets a new animation from
 * the factory for each request.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/TobbleFatality/TobbleShatterSkeletonFatalityAnimation.h"

#include <utility>

#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/math/RandomVectors.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponEffectsConfig.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/WeaponServices/IWeaponCooldownManager.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageCharacterService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TobbleTimelineGroupTypes.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/TobbleFatality/TobbleHeadExplosionFatalityAnimation.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponIdentifier.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponTrashBinElement.h"

namespace Game::Weapons::TobbleManipulation::TobbleFatality {

using Basement::ZuvekFramework::AppEngine::Timer;
using BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::FatalityType;

TobbleShatterSkeletonFatalityAnimation::~TobbleShatterSkeletonFatalityAnimation() {
    // The timer's action captures this, so a timer left running would call into a destroyed
    // object.
    if (timer != nullptr) {
        timer->Drop();
    }
}

void TobbleShatterSkeletonFatalityAnimation::Initialize(const std::shared_ptr<WeaponDamageConfig>& damage,
                                                        const std::shared_ptr<WeaponEffectsConfig>& effects,
                                                        std::function<void()> endAction) {
    weaponDamageConfig = damage;
    effectsConfig = effects;
    endFatalityAction = std::move(endAction);
}

void TobbleShatterSkeletonFatalityAnimation::StartFatality() {
    TobbleModule::Tobble* character = tobble;
    if (character == nullptr) {
        if (auto characters =
                Modules::General::Services::GetService<TobbleModule::IDamageCharacterService>()) {
            character = characters->CurrentTobble();
        }
    }
    // Stays empty when there is no weapon switcher, and the copies then get no WeaponIdentifier.
    std::string weaponId;
    if (const auto cooldowns = GameServices::GameServicesHub::WeaponCooldownManager()) {
        cooldowns->Reset();
    }
    if (const auto switcher = GameServices::GameServicesHub::WeaponSwitcher()) {
        // The path is read before ClearWeapon, so the id does not depend on what clearing leaves
        // in the switcher.
        weaponId = switcher->LastWeaponPath();
        switcher->ClearWeapon(true);
        // This class does not lift the block again, neither when the timer ends nor in Drop.
        switcher->BlockWeaponSwitch();
    }
    // Keeps its default value if the character or its Body part is missing; the copies are spawned
    // all the same.
    engine::Vector3 at;
    if (character != nullptr) {
        auto* body = character->Skeleton() != nullptr
                         ? character->Skeleton()->GetPart(TobbleModule::TobbleBodyPartsEnum::Body)
                         : nullptr;
        if (body != nullptr) {
            // The place is read while the character is still active, before its object is switched
            // off below.
            const engine::Vector2 position = body->Position();
            at = engine::Vector3(position.x, position.y, 0.0f);
        }
        // Animations and effects are stopped first, then the object that carries the character is
        // hidden. The custom timeline is cleared so that none is left on the data when the object
        // is shown again.
        character->StopAnimation(TobbleModule::TobbleTimeline::TobbleTimelineGroupTypes::All);
        character->StopAllEffects();
        if (auto* data = character->DataComponent()) {
            data->customTimeline = nullptr;
            data->GetGameObject().SetActive(false);
        }
    }
    if (effectsConfig != nullptr) {
        for (const auto& entry : effectsConfig->VfxTemplates.Items()) {
            const auto original = entry.value.Get();
            // An entry whose template cannot be had is left out, and the remaining entries still
            // spawn.
            if (original == nullptr) {
                continue;
            }
            engine::GameObject* piece =
                engine::Object::Instantiate(original.get(), at, engine::Quaternion::Identity());
            if (!weaponId.empty()) {
                piece->AddComponent<Utils::WeaponIdentifier>()->Identifier(weaponId);
            }
            // Added even when the weapon id is empty, so that every copy carries the trash-bin
            // marker.
            piece->AddComponent<WeaponSwitch::WeaponTrashBinElement>();
            // A copy without a rigid body simply stays where it was spawned. For the others the
            // random vector sets both direction and strength: (0.6, 0) becomes a push of (12, 0),
            // and one near the centre hardly moves the copy.
            if (auto* body = piece->GetComponent<engine::Rigidbody2D>()) {
                body->AddForce(engine::RandomVectors::InsideUnitCircle() * PartsImpulseForce,
                               engine::ForceMode2D::Impulse);
                // A draw of 1 gives -150 and any other draw +150, so the spin varies in direction
                // but not in strength.
                body->AddTorque(engine::Random::Range(0, 2) == 1 ? -TorqueImpulseForce : TorqueImpulseForce,
                                engine::ForceMode2D::Impulse);
            }
            // The list only records the copies for Pieces(). Neither Drop nor the destructor
            // destroys them, so they stay in the scene after the animation has gone.
            pieces.emplace_back(piece);
        }
    }
    // Started even when there was no character or no template, so the end action comes after 5 s
    // in those cases too.
    timer = Timer::Create(FatalityDuration, Timer::Action([this] {
                              // Cleared before the end action, so a Drop or destructor reached
                              // from that action finds no timer to stop while this one is still
                              // running.
                              timer = nullptr;
                              if (endFatalityAction) {
                                  // The end may drop this animation: the action runs from a copy, and last.
                                  const std::function<void()> end = endFatalityAction;
                                  end();
                              }
                          }),
                          nullptr, true);
}

void TobbleShatterSkeletonFatalityAnimation::Drop() {
    if (timer != nullptr) {
        // The member is emptied before the timer is dropped, so a nested call to Drop would find
        // nothing left to stop. The end action does not run on this path.
        auto running = std::move(timer);
        timer = nullptr;
        running->Drop();
    }
    IFatalityAnimation::Drop();
}

// Has to run before the damage controller asks for a fatality. Both animations are made without a
// character, so each looks up the current one when it starts. The caller must expect nullptr for a
// type that has no animation.
void FatalityAnimations::Install() {
    TobbleModule::TobbleDamageController::SetFatalityFactory(
        [](FatalityType type) -> std::shared_ptr<TobbleModule::IFatalityAnimation> {
            switch (type) {
                case FatalityType::HeadExplosion:
                    return std::make_shared<TobbleHeadExplosionFatalityAnimation>();
                case FatalityType::ShatterSkeleton:
                    return std::make_shared<TobbleShatterSkeletonFatalityAnimation>();
                default:
                    return nullptr;
            }
        });
}

}  // namespace Game::Weapons::TobbleManipulation::TobbleFatality
