/*
 * Turns a short touch on a body part into a slap. Bind installs one static release hook that
 * forwards to the weapon in current, and TryHit then decides whether the release counts. A hit
 * plays its sound, applies damage, pushes the part, leaves a mark and spawns an effect, in that
 * order. The damage configuration found at construction gates all of this, while a missing sound,
 * mark or effect skips just its own step.
 */
#include "game/Scripts/Game/TobbleModule/TobbleFingerWeapon.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/FingerWeaponDamageConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponEffectsConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/MarkGroupType.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

namespace Game::TobbleModule {

namespace {

std::shared_ptr<TobbleFingerWeapon::WeaponConfig> FindFingerConfig() {
    auto configs = GameServices::GameServicesHub::ConfigsService();
    if (configs == nullptr) {
        return nullptr;
    }
    auto weapons = configs->WeaponsConfigsContainer();
    return weapons != nullptr ? weapons->TryGetConfig(TobbleFingerWeapon::WeaponId) : nullptr;
}

}  // namespace

// The lookup happens once, here. A weapon built while the configuration is unavailable keeps a
// null one and lands no hits.
TobbleFingerWeapon::TobbleFingerWeapon() : TobbleFingerWeapon(FindFingerConfig()) {}

TobbleFingerWeapon::TobbleFingerWeapon(std::shared_ptr<WeaponConfig> config)
    : weaponConfig(std::move(config)) {
    if (weaponConfig != nullptr) {
        // A damage configuration of another type gives null, and TryHit then stops early. When
        // this pointer is set, weaponConfig is set too, which is why the sound and effect methods
        // use weaponConfig without a check.
        fingerWeaponDamageConfig =
            dynamic_cast<const FingerWeaponDamageConfig*>(weaponConfig->DamageConfig().get());
    }
    Bind();
}

TobbleFingerWeapon::~TobbleFingerWeapon() {
    // A newer weapon may have taken over. If A is built and then B, destroying A must leave B in
    // current; destroying B clears it, and A does not come back by itself.
    if (current == this) {
        current = nullptr;
    }
}

void TobbleFingerWeapon::Bind() {
    current = this;
    // The hook captures nothing and reads current at call time, so it holds no pointer to a
    // destroyed weapon; with none bound it does nothing.
    Tobble::SetReleaseHit(
        [](Tobble& tobble, Parts::TobbleSkeletonPart* part, engine::Vector2 point, float duration) {
            if (current != nullptr) {
                current->TryHit(tobble, part, point, duration);
            }
        });
}

void TobbleFingerWeapon::TryHit(Tobble& tobble, Parts::TobbleSkeletonPart* part,
                                const engine::Vector2& touchPoint, float touchDuration) {
    // Listeners hear of every release passed in, including those the checks below turn away.
    OnManipulationStarted.Invoke(true, false);
    // GetDamagePos returns this point, so it has to be stored before ApplyDamage receives this
    // weapon as its source.
    lastTouchedPos = touchPoint;
    if (fingerWeaponDamageConfig == nullptr || part == nullptr) {
        return;
    }
    // The limit itself counts as a drag: with a limit of 0.2, a touch of 0.2 is dropped and one of
    // 0.19 hits.
    if (touchDuration >= fingerWeaponDamageConfig->HitTouchDuration()) {
        return;  // a release that ends a drag, not a slap
    }
    PlayHitSound();
    if (TobbleDamageController* damage = tobble.DamageController()) {
        damage->ApplyDamage(*this, weaponConfig, part->PartDataComponent(), -1.0f);
    }
    const BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::MarkData* mark =
        fingerWeaponDamageConfig->TryGetMarkData(FingerMarkKey);
    // Only the mark depends on this record, so the push and the effect still follow.
    if (mark == nullptr) {
        engine::Log::Warning(
            "[TobbleFingerWeapon] the finger's damage configuration has no \"MarkData\"; no mark");
    }
    // The push runs from the finger towards the part's position. An offset of (3, 4) has length 5
    // and becomes (0.6, 0.8), so the impulse strength does not grow with distance. A touch almost
    // exactly on that position gives a zero direction instead of a division by zero.
    engine::Vector2 direction = part->Position() - touchPoint;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    direction = length > 0.00001f ? direction * (1.0f / length) : engine::Vector2(0.0f, 0.0f);
    part->ApplyImpulse(touchPoint, direction * fingerWeaponDamageConfig->HitImpulse());
    if (mark != nullptr) {
        part->DamageMarks().Damage(MarkGroupType::SimpleDamageMarks, FingerMarkCountdownKey, mark->markDamage,
                                   mark->damageMarksSetTemplate.Get().get(), mark->damageMarksColor);
    }
    SpawnHitEffect(touchPoint);
}

void TobbleFingerWeapon::PlayHitSound() const {
    const auto& effects = weaponConfig->EffectsConfig();
    // Having no clips at all is accepted silently; the warning below is for clips that lack the
    // expected key.
    if (effects == nullptr || effects->AudioClips.Items().empty()) {
        return;
    }
    const auto& clips = effects->AudioClips.Dictionary();
    if (!clips.ContainsKey(FingerHitSoundsKey)) {
        engine::Log::Warning(
            "[TobbleFingerWeapon] the finger has audio clips but no \"FingerHitSounds\"; no sound");
        return;
    }
    const auto& list = effects->AudioClips[FingerHitSoundsKey];
    auto sounds = GameServices::GameServicesHub::SoundManager();
    // An empty list must be ruled out before the random index is drawn, as it has no valid
    // element.
    if (list.empty() || sounds == nullptr || sounds->SfxMixerController() == nullptr) {
        return;
    }
    const auto& clip =
        list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    sounds->SfxMixerController()->PlayOneSound2D(clip.Get(), 1.0f, false);
}

void TobbleFingerWeapon::SpawnHitEffect(const engine::Vector2& at) const {
    const auto& effects = weaponConfig->EffectsConfig();
    // The key is tested before the lookup further down, so a missing template ends in a warning
    // and no effect.
    if (effects == nullptr || !effects->VfxTemplates.Dictionary().ContainsKey(FingerHitEffectKey)) {
        engine::Log::Warning("[TobbleFingerWeapon] the finger has no \"FingerHitEffect\"; no effect");
        return;
    }
    const auto effect = effects->VfxTemplates[FingerHitEffectKey].Get();
    if (effect != nullptr) {
        engine::Object::Instantiate(effect.get(), engine::Vector3(at.x, at.y, 0.0f),
                                    engine::Quaternion::Identity());
    }
}

}  // namespace Game::TobbleModule
