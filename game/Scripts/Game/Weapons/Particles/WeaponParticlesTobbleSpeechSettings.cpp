/*
 * Lets particle hits trigger a line of speech, at most one per pause. A hit clears canSpeak and
 * schedules a delayed call that sets it again; hits in between are dropped, not queued. The face
 * is looked up at each use and not kept, so without a service, character or face the step that
 * needs it is skipped.
 */
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesTobbleSpeechSettings.h"

#include <cmath>

#include "engine/async/Tweens.h"
#include "engine/base/Random.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageCharacterService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::Weapons::Particles {

namespace {

TobbleModule::TobbleFace* CurrentFace() {
    auto characters = Modules::General::Services::GetService<TobbleModule::IDamageCharacterService>();
    TobbleModule::Tobble* tobble = characters != nullptr ? characters->CurrentTobble() : nullptr;
    return tobble != nullptr ? tobble->Face() : nullptr;
}

}  // namespace

void WeaponParticlesTobbleSpeechSettings::OnEnable() {
    if (TobbleModule::TobbleFace* face = CurrentFace()) {
        face->LockIdleSpeeches(BlockIdleSpeechesReason);
    }
}

void WeaponParticlesTobbleSpeechSettings::OnDisable() {
    if (TobbleModule::TobbleFace* face = CurrentFace()) {
        face->UnlockIdleSpeeches(BlockIdleSpeechesReason);
    }
}

void WeaponParticlesTobbleSpeechSettings::OnDestroy() {
    // The delayed call holds a bare this, so a pending one must be killed before the component is
    // gone; it is found by the id set in TryToApplySetting.
    engine::Tweens::Kill(this);
}

void WeaponParticlesTobbleSpeechSettings::TryToApplySetting(
    engine::GameObject& /*other*/, const std::vector<engine::ParticleCollisionEvent>& /*collisionEvents*/) {
    if (!IsActiveAndEnabled() || !canSpeak) {
        return;
    }
    // The pause starts even when there is no face to speak.
    canSpeak = false;
    if (TobbleModule::TobbleFace* face = CurrentFace()) {
        face->PlaySpeechWithType(tobbleSpeechType, false);
    }
    const float seconds = engine::Random::Range(delayedTime.MinValue, delayedTime.MaxValue);
    // Rounds down to whole milliseconds: 1.2345 s becomes 1234.5, then 1234, then 1.234 s.
    const float wait = std::floor(seconds * 1000.0f) / 1000.0f;
    engine::Tweens::DelayedCall(
        wait, [this] { canSpeak = true; }, false)
        ->SetId(this);
}

}  // namespace Game::Weapons::Particles
