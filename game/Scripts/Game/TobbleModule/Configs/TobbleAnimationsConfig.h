#pragma once

#include <optional>
#include <vector>

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"
#include "game/Scripts/Game/DamageReceiver/WeaponReactionType.h"
#include "game/Scripts/Game/TobbleModule/Configs/WeightedAnimation.h"

namespace Game::TobbleModule::Configs {

// The character's idle, capture, swimming and reaction animations and its sleep, kick and
// electroshock timelines. Each list is an array of records of its type (WeightedAnimation,
// DamageReactionWeightedAnimation, WeaponReactionAnimation); a member left out keeps its default,
// enumerations are stored as their numbers.
class TobbleAnimationsConfig {
public:
    const std::vector<WeightedAnimation>& IdleAnimations() const { return idleAnimations; }
    const std::vector<WeightedAnimation>& CaptureAnimations() const { return captureAnimations; }
    const std::vector<WeightedAnimation>& SwimmingAnimations() const { return swimmingAnimations; }
    const std::vector<DamageReactionWeightedAnimation>& DamageReactionAnimations() const {
        return damageReactionAnimations;
    }
    const std::vector<WeaponReactionAnimation>& WeaponReactionAnimations() const {
        return weaponReactionAnimations;
    }
    const engine::AssetRef<engine::TimelineAsset>& SleepAnimation() const { return sleepAnimation; }
    float WaitSecondsToSleep() const { return waitSecondsToSleep; }
    const engine::AssetRef<engine::TimelineAsset>& KickLeftAnimation() const { return kickLeftAnimation; }
    const engine::AssetRef<engine::TimelineAsset>& KickRightAnimation() const { return kickRightAnimation; }

    // A weighted draw from the list; none when it is empty.
    std::optional<WeightedAnimation> GetRandomIdleAnimation() const;
    std::optional<WeightedAnimation> GetCaptureReactionAnimation() const;
    std::optional<WeightedAnimation> GetRandomSwimmingAnimation() const;
    // The entries covering the damage type's flag, each kept by its own probability roll, then
    // drawn by weight; none when none is kept.
    std::optional<DamageReactionWeightedAnimation> GetDamageReactionAnimation(::DamageTypes damageType) const;
    // The first entry of that reaction type, or none.
    std::optional<WeaponReactionAnimation> GetWeaponReactionAnimation(::WeaponReactionType type) const;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("idleAnimations", idleAnimations);
        reader.Field("captureAnimations", captureAnimations);
        reader.Field("swimmingAnimations", swimmingAnimations);
        reader.Field("damageReactionAnimations", damageReactionAnimations);
        reader.Field("weaponReactionAnimations", weaponReactionAnimations);
        reader.Field("sleepAnimation", sleepAnimation);
        reader.Field("waitSecondsToSleep", waitSecondsToSleep);
        reader.Field("kickLeftAnimation", kickLeftAnimation);
        reader.Field("kickRightAnimation", kickRightAnimation);
        reader.Field("ElectroShockAnimation", ElectroShockAnimation);
    }

    engine::AssetRef<engine::TimelineAsset> ElectroShockAnimation;

private:
    std::vector<WeightedAnimation> idleAnimations;
    std::vector<WeightedAnimation> captureAnimations;
    std::vector<WeightedAnimation> swimmingAnimations;
    std::vector<DamageReactionWeightedAnimation> damageReactionAnimations;
    std::vector<WeaponReactionAnimation> weaponReactionAnimations;
    engine::AssetRef<engine::TimelineAsset> sleepAnimation;
    float waitSecondsToSleep = 120.0f;
    engine::AssetRef<engine::TimelineAsset> kickLeftAnimation;
    engine::AssetRef<engine::TimelineAsset> kickRightAnimation;
};

}  // namespace Game::TobbleModule::Configs
