/*
 * Turns hits into lost health and decides when the character is knocked out. ApplyDamage is the
 * main path: it lowers health, reports the hit, plays the reaction and lets KillIfPossible compare
 * health before and after. That either calls KillTobble at once or starts a fatality animation
 * whose completion callback does. The explosion and bones kills hide the whole body and go
 * straight to KillTobble. Every path ends there, and its isKnockedDown latch makes sure a
 * knock-out is reported once. The events are static, so listeners hear every controller, and they
 * are cleared along with the game's other state.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterHealthConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/DamageReceiver/WeaponDamageUtils.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/ServiceContract.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageCharacterService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageEconomicsService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IFatalityAnimation.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IWeaponInHand.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageReaction.h"

namespace Game::TobbleModule {

using Basement::ZuvekFramework::AppEngine::Loops;
using Basement::ZuvekFramework::AppEngine::Timer;
using Modules::General::Services;

namespace {

// The tolerance of the health setter and of the knock-out decision.
bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, so around 100 two values must differ
    // by about 0.0001 to count as different. The tiny lower bound is there for zero: with a
    // tolerance of 0 the strict comparison below would call 0 and 0 different.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

engine::Vector3 Normalized3(const engine::Vector3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A vector too short to have a direction becomes zero, which avoids dividing by almost
    // nothing. A part lying exactly on the blast centre therefore gets no push.
    return length > 0.00001f ? engine::Vector3(v.x / length, v.y / length, v.z / length)
                             : engine::Vector3(0, 0, 0);
}

}  // namespace

TobbleDamageController::TobbleDamageController(TobbleSkeleton* ownSkeleton,
                                               Components::TobbleDataComponent* data,
                                               TobbleMuscleController* muscles,
                                               std::shared_ptr<HealthConfig> ownHealthConfig,
                                               TobbleFace* ownFace, int startHealth)
    : skeleton(ownSkeleton),
      dataComponent(data),
      tobbleMuscleController(muscles),
      healthConfig(std::move(ownHealthConfig)),
      face(ownFace),
      health(static_cast<float>(startHealth)),
      damageReaction(std::make_unique<TobbleDamageReaction>(ownSkeleton != nullptr ? ownSkeleton->GetTobble()
                                                                                   : nullptr)) {
    // Keeps the damaged flag up only until the next late update, so code that runs between the hit
    // and that point can still see it.
    LoopOn(
        Loops::LATE_UPDATE, [this] { damaged = false; }, false);
}

TobbleDamageController::~TobbleDamageController() {
    if (!dropped()) {
        Drop();
    }
}

// Has to be static to serve as the reset callback registered at the end. The events outlive any
// single controller, so without it old listeners would remain into the next game.
void TobbleDamageController::ResetEventsForTests() {
    healthChanged.Clear();
    wasDamaged.Clear();
    wasKilled.Clear();
    wasKnockedDown.Clear();
    onFatalityStarting.Clear();
}

float TobbleDamageController::MaxHealth() const {
    // Without a config the maximum is 0, which KillIfPossible treats as having no basis for a
    // knock-out.
    return healthConfig != nullptr ? static_cast<float>(healthConfig->HitPoints()) : 0.0f;
}

void TobbleDamageController::SetHealth(float value) {
    // A change within the tolerance is dropped entirely: health keeps its old value and no event
    // is raised.
    if (Approximately(health, value)) {
        return;
    }
    health = value;
    healthChanged.Invoke();
}

void TobbleDamageController::ApplyDamage(IDamageSource& damageSource, const WeaponConfigPtr& weaponConfig,
                                         Components::TobbleSkeletonPartDataComponent* damagedTobblePart,
                                         float damagePhysicsCoeff) {
    // Hits are ignored once the character is down, and also while a fatality plays, so a second
    // hit can neither restart nor replace the running animation.
    if (isKnockedDown || currentFatalityAnimation != nullptr) {
        return;
    }
    const float previousHealth = health;
    if (face != nullptr) {
        face->ResetPhraseIdleTime();
    }
    damaged = true;
    // Lasts longer than the damaged flag: it is cleared by the timer below, not by the late
    // update.
    justDamaged = true;
    // The previous timer must go first, or it would clear the flag early. Each accepted hit thus
    // restarts the full period.
    if (timer != nullptr) {
        timer->Drop();
    }
    timer = Timer::Create(
        JustDamagedResetTime, [this] { justDamaged = false; }, this, false);
    const auto& damageConfig = weaponConfig->DamageConfig();
    LastDamageType = damageConfig != nullptr ? damageConfig->DamageType() : ::DamageTypes::Default;
    // An immortal character loses no health and triggers neither the damage event nor the coins,
    // but the reaction still plays. KillIfPossible still runs too; as long as health is unchanged,
    // neither of its conditions can hold.
    if (!IsImmortal) {
        const float damage =
            DamageReceiver::WeaponDamageUtils::GetDamageValue(*weaponConfig, health, damagePhysicsCoeff);
        // The damage was worked out from the health before the hit. Health is updated before
        // wasDamaged is raised, so its listeners read the new value.
        SetHealth(health - damage);
        const std::string id = damageSource.Id();
        wasDamaged.Invoke(id, damageSource);
        if (auto economics = Services::GetService<IDamageEconomicsService>()) {
            economics->CalculateHitCoins(id, weaponConfig, damage);
        }
    }
    damageReaction->Play(damageSource, weaponConfig, damagedTobblePart);
    KillIfPossible(damageSource, weaponConfig, previousHealth,
                   damageConfig != nullptr ? damageConfig->FatalityType() : FatalityType::None);
}

void TobbleDamageController::KillIfPossible(IDamageSource& damageSource, const WeaponConfigPtr& weaponConfig,
                                            float previousHealth, FatalityType fatalityType) {
    const float maxHealth = MaxHealth();
    // Leaves before the divisions below, which need a positive maximum.
    if (maxHealth <= 0.0f) {
        return;
    }
    const float previousRatio = previousHealth / maxHealth;
    const float currentRatio = health / maxHealth;
    // A hit that empties health always knocks out: the triggers only choose the explosion, so a
    // positive trigger below the previous ratio can no longer leave a character at 0 for good.
    const bool emptied = previousHealth > 0.0f && health <= 0.0f;
    const float trigger =
        dataComponent.Get() != nullptr
            ? dataComponent.Get()->mediumExplosionConfig.GetNearestMediumExplosionTriggerInfo(previousRatio)
            : 0.0f;
    // A crossed trigger counts here only if it is practically 0. With a trigger of 0.5, falling
    // from 60 to 40 out of 100 crosses it, yet the character stays up.
    const bool byTrigger = previousRatio > trigger && currentRatio <= trigger && Approximately(trigger, 0.0f);
    if (!emptied && !byTrigger) {
        return;
    }
    // Copied now because damageSource is only a reference, and the completion callback may run
    // after this call has returned.
    const std::string id = damageSource.Id();
    // Stored before any listener is told, so from here on ApplyDamage refuses further hits.
    currentFatalityAnimation = GetFatalityAnimation(fatalityType);
    if (currentFatalityAnimation == nullptr) {
        KillTobble(id, weaponConfig, false, true);
        return;
    }
    onFatalityStarting.Invoke();
    if (auto characters = Services::GetService<IDamageCharacterService>()) {
        characters->SetIsFatalityPlaying(true);
    }
    if (IWeaponInHand* switcher = GameServices::ServiceContract<IWeaponInHand>::Get()) {
        switcher->BlockWeaponSwitch();
    }
    // The local copy keeps the animation alive through StartFatality. The callback resets the
    // member, and if the animation finished within that call it would otherwise be destroyed while
    // still running.
    auto animation = currentFatalityAnimation;
    animation->Initialize(weaponConfig->DamageConfig(), weaponConfig->EffectsConfig(),
                          [this, id, weaponConfig] {
                              // Cleared before the knock-out, so listeners of its events no longer
                              // find a fatality in progress.
                              currentFatalityAnimation.reset();
                              KillTobble(id, weaponConfig, false, true);
                          });
    animation->StartFatality();
}

std::shared_ptr<IFatalityAnimation> TobbleDamageController::GetFatalityAnimation(
    FatalityType fatalityType) const {
    if (fatalityType == FatalityType::None) {
        return nullptr;
    }
    // An unset factory is handled like a type it does not know: a warning, then a knock-out
    // without animation.
    std::shared_ptr<IFatalityAnimation> animation = fatalityFactory ? fatalityFactory(fatalityType) : nullptr;
    if (animation == nullptr) {
        // A type without an animation class knocks out as None instead of leaving health at 0.
        engine::Log::Warning(
            engine::Format("[TobbleDamageController] no fatality animation for type {0}; "
                           "knocking out without one",
                           static_cast<int>(fatalityType)));
    }
    return animation;
}

void TobbleDamageController::KillTobble(const std::string& damageSource, const WeaponConfigPtr& weaponConfig,
                                        bool /*isBrutalMurder*/, bool isKillCountsAsKO) {
    if (isKnockedDown) {
        return;
    }
    // Set before the events are raised, so a listener that tries to knock the character out again
    // returns at once.
    isKnockedDown = true;
    // Without this flag the kill event and the kill coins are skipped, but the dead face and the
    // knocked-down event still follow.
    if (isKillCountsAsKO) {
        wasKilled.Invoke(damageSource, weaponConfig);
        if (auto economics = Services::GetService<IDamageEconomicsService>()) {
            economics->CalculateKillCoins(damageSource, weaponConfig);
        }
    }
    if (face != nullptr) {
        face->SetState(TobbleFace::FaceStateTypes::Dead, false);
    }
    wasKnockedDown.Invoke(damageSource, weaponConfig);
}

void TobbleDamageController::CutAndHideEveryPart() {
    if (skeleton == nullptr) {
        return;
    }
    for (Parts::TobbleSkeletonPart* part : skeleton->Parts()) {
        part->Cut();
        if (engine::Rigidbody2D* body = part->Rigidbody()) {
            body->SetSimulated(false);
        }
        if (engine::Transform* transform = part->PartTransform()) {
            transform->GetGameObject().SetActive(false);
        }
    }
}

void TobbleDamageController::ExplodeKill(float /*explosionImpulse*/, const std::string& damageSource,
                                         const WeaponConfigPtr& weaponConfig, bool /*hideBody*/,
                                         bool isKillCountsAsKO) {
    Parts::TobbleSkeletonPart* body =
        skeleton != nullptr ? skeleton->GetPart(TobbleBodyPartsEnum::Body) : nullptr;
    if (dataComponent.Get() != nullptr && body != nullptr) {
        if (auto effect = dataComponent.Get()->mediumExplosionConfig.ExplosionVfxTemplate().Get()) {
            // The body's position is read before the parts are cut and hidden below.
            const engine::Vector2 at = body->Position();
            engine::Object::Instantiate(effect.get(), engine::Vector3(at.x, at.y, 0.0f),
                                        engine::Quaternion::Identity());
        }
    }
    CutAndHideEveryPart();
    KillTobble(damageSource, weaponConfig, false, isKillCountsAsKO);
}

void TobbleDamageController::BonesKill(float explosionImpulse, const std::string& damageSource,
                                       const WeaponConfigPtr& weaponConfig, bool isKillCountsAsKO) {
    Components::TobbleDataComponent* data = dataComponent.Get();
    engine::GameObject* original = data != nullptr ? data->bones.Get() : nullptr;
    if (data != nullptr && original != nullptr) {
        engine::Transform* center = data->explosionCenter.Get();
        const engine::Vector3 at = center != nullptr ? center->Position() : data->GetTransform().Position();
        engine::GameObject* bones = engine::Object::Instantiate(original, at, engine::Quaternion::Identity());
        bones->SetActive(true);
        data->bones = bones;
        for (engine::Transform* child : bones->GetTransform().Children()) {
            // The upward part is fixed at 1 and the sideways part varies, so every bone flies
            // within 45 degrees of straight up: 0 gives (0, 1), and 1 gives about (0.71, 0.71).
            const float r = engine::Random::Range(-1.0f, 1.0f);
            const engine::Vector3 direction = Normalized3(engine::Vector3(r, 1.0f, 0.0f));
            if (auto* rigidbody = child->GetGameObject().GetComponent<engine::Rigidbody2D>()) {
                rigidbody->AddForce(engine::Vector2(direction.x, direction.y) * explosionImpulse,
                                    engine::ForceMode2D::Impulse);
            }
        }
    }
    CutAndHideEveryPart();
    KillTobble(damageSource, weaponConfig, false, isKillCountsAsKO);
}

void TobbleDamageController::ExplodeParts(const std::vector<Parts::TobbleSkeletonPart*>& parts,
                                          float explosionImpulse, float /*moneyForExplosion*/,
                                          IDamageSource& damageSource, const WeaponConfigPtr& weaponConfig,
                                          bool isKillTobbleAfterExplosion,
                                          const engine::GameObject* explosionEffect) {
    engine::Vector3 centre(0.0f, 0.0f, 0.0f);
    // The explosion centre is preferred, then the data component's own position; without any data
    // the centre stays at the origin.
    if (dataComponent.Get() != nullptr) {
        centre = dataComponent.Get()->explosionCenter != nullptr
                     ? dataComponent.Get()->explosionCenter->Position()
                     : dataComponent.Get()->GetTransform().Position();
    }
    for (Parts::TobbleSkeletonPart* part : parts) {
        if (part == nullptr) {
            continue;
        }
        part->Cut();
        if (engine::Transform* transform = part->PartTransform()) {
            transform->GetGameObject().SetActive(false);
            if (explosionEffect != nullptr) {
                engine::Object::Instantiate(explosionEffect, transform->Position(), transform->Rotation());
            }
        }
    }
    if (skeleton != nullptr) {
        // The push reaches the whole skeleton, not just the listed parts. With the centre at the
        // origin, a part at (3, 4) gets the direction (0.6, 0.8), so an impulse of 10 becomes (6,
        // 8). A centre with a depth other than 0 weakens the push, because z counts towards the
        // length but is then left out.
        for (Parts::TobbleSkeletonPart* part : skeleton->Parts()) {
            const engine::Vector2 at = part->Position();
            const engine::Vector3 direction =
                Normalized3(engine::Vector3(at.x - centre.x, at.y - centre.y, 0.0f - centre.z));
            part->ApplyForce(engine::Vector2(direction.x, direction.y) * explosionImpulse,
                             engine::ForceMode2D::Impulse);
        }
    }
    const auto& damageConfig = weaponConfig->DamageConfig();
    // Weapons without a positive damage value only push and cut here, with no hit reported.
    if (damageConfig != nullptr && damageConfig->DamageValue() > 0.0f) {
        ApplyDamage(damageSource, weaponConfig, nullptr, -1.0f);
    }
    if (isKillTobbleAfterExplosion) {
        // Does nothing if the damage above already knocked the character out. If it started a
        // fatality instead, this call knocks out first and the animation's later callback is
        // ignored.
        KillTobble(damageSource.Id(), weaponConfig, false, true);
    }
}

void TobbleDamageController::Drop() {
    if (dropped()) {
        return;
    }
    damageReaction->Drop();
    if (currentFatalityAnimation != nullptr) {
        // Moved into a local so the member is already empty while the animation is being dropped.
        auto animation = std::move(currentFatalityAnimation);
        animation->Drop();
    }
    damaged = false;
    LoopBehaviour::Drop();
}

}  // namespace Game::TobbleModule

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Game::TobbleModule::TobbleDamageController::ResetEventsForTests);

}  // namespace
