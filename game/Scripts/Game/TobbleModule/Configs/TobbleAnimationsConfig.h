#pragma once

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/base/Json.h"
#include "engine/storage/AssetRef.h"

namespace Game::TobbleModule::Configs {

// The character's idle, capture, swimming and reaction animations and its sleep and kick timelines.
// Entries and timelines stay in their stored form until the animation code reads them.
class TobbleAnimationsConfig {
public:
    const engine::Json& IdleAnimations() const { return idleAnimations; }
    const engine::Json& CaptureAnimations() const { return captureAnimations; }
    const engine::Json& SwimmingAnimations() const { return swimmingAnimations; }
    const engine::Json& DamageReactionAnimations() const { return damageReactionAnimations; }
    const engine::Json& WeaponReactionAnimations() const { return weaponReactionAnimations; }
    const engine::AssetRef<engine::TimelineAsset>& SleepAnimation() const { return sleepAnimation; }
    float WaitSecondsToSleep() const { return waitSecondsToSleep; }
    const engine::AssetRef<engine::TimelineAsset>& KickLeftAnimation() const { return kickLeftAnimation; }
    const engine::AssetRef<engine::TimelineAsset>& KickRightAnimation() const { return kickRightAnimation; }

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
    engine::Json idleAnimations;
    engine::Json captureAnimations;
    engine::Json swimmingAnimations;
    engine::Json damageReactionAnimations;
    engine::Json weaponReactionAnimations;
    engine::AssetRef<engine::TimelineAsset> sleepAnimation;
    float waitSecondsToSleep = 120.0f;
    engine::AssetRef<engine::TimelineAsset> kickLeftAnimation;
    engine::AssetRef<engine::TimelineAsset> kickRightAnimation;
};

}  // namespace Game::TobbleModule::Configs
