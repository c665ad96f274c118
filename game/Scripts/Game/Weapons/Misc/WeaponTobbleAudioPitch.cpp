/*
 * Drives one exposed pitch parameter of an audio mixer, either at once or as a ramp from 1 to the
 * wanted pitch. ApplyPitch prepares the ramp and Update advances it, with ramping as the switch
 * between them. Disabling stops the ramp and puts the parameter back to 1.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleAudioPitch.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"

namespace Game::Weapons::Misc {

bool WeaponTobbleAudioPitch::Validate() const {
    if (AudioMixer == nullptr) {
        engine::Log::Error("TobbleAudioPitch: Audio Mixer not set");
        return false;
    }
    const char* name = ParameterName(PitchVariable);
    // The parameter is checked by name, since the mixer must expose it before the pitch can be
    // set.
    if (!AudioMixer->IsExposed(name)) {
        engine::Log::Error(engine::Format("TobbleAudioPitch: Variable [{0}] not exposed in Audio Mixer [{1}]",
                                          name, AudioMixer->Name()));
        return false;
    }
    return true;
}

void WeaponTobbleAudioPitch::Set(float value) const {
    if (AudioMixer != nullptr) {
        AudioMixer->SetFloat(ParameterName(PitchVariable), value);
    }
}

void WeaponTobbleAudioPitch::OnEnable() {
    if (PlayOnEnable && Validate()) {
        ApplyPitch(Pitch);
    }
}

void WeaponTobbleAudioPitch::OnDisable() {
    ramping = false;
    Set(1.0f);
}

void WeaponTobbleAudioPitch::ApplyPitch(float pitch) {
    // Stops an earlier ramp first, so a failed check or an immediate set is not followed by old
    // ramp values.
    ramping = false;
    if (!Validate()) {
        return;
    }
    if (PitchLerpTime <= 0.0f) {
        Set(pitch);
        return;
    }
    target = pitch;
    fraction = 0.0f;
    // A ramp begins at 1 whatever the parameter held before.
    Set(1.0f);
    ramping = true;
}

void WeaponTobbleAudioPitch::Update() {
    if (!ramping) {
        return;
    }
    // ApplyPitch starts a ramp only for a PitchLerpTime above 0, which this division relies on.
    fraction += engine::Time::DeltaTime() / PitchLerpTime;
    // Halfway to a target of 0.5 this gives 1 + (0.5 - 1) * 0.5 = 0.75. The clamp keeps a long
    // frame from overshooting.
    Set(1.0f + (target - 1.0f) * std::clamp(fraction, 0.0f, 1.0f));
    if (fraction >= 1.0f) {
        ramping = false;
    }
}

void WeaponTobbleAudioPitch::LerpPitch(float value) {
    // Blends towards Pitch, not the ramp's target, and leaves ramping alone, so a ramp in progress
    // writes over this value at its next Update.
    Set(1.0f + (Pitch - 1.0f) * std::clamp(value, 0.0f, 1.0f));
}

}  // namespace Game::Weapons::Misc
