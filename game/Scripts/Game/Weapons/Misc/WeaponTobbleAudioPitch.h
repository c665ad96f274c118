#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/ComponentT.h"

namespace Game::Weapons::Misc {

// Raises or lowers the character's voice (or the whole game) through an exposed mixer parameter:
// at once, or ramped from pitch 1 over PitchLerpTime (scaled frame time); disabling sets it back to 1.
class WeaponTobbleAudioPitch final : public engine::ComponentT<WeaponTobbleAudioPitch> {
public:
    enum class PitchVariables { TobblePitch = 0, MasterPitch = 1 };

    static const char* ParameterName(PitchVariables variable) {
        return variable == PitchVariables::MasterPitch ? "MasterPitch" : "TobblePitch";
    }

    WeaponTobbleAudioPitch() = default;
    // Settings are copied; a running ramp is not.
    WeaponTobbleAudioPitch(const WeaponTobbleAudioPitch& other)
        : ComponentT(other),
          AudioMixer(other.AudioMixer),
          PitchVariable(other.PitchVariable),
          Pitch(other.Pitch),
          PitchLerpTime(other.PitchLerpTime),
          PlayOnEnable(other.PlayOnEnable) {}

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ApplyPitch() { ApplyPitch(Pitch); }
    // Restarts: the ramp starts from pitch 1 again.
    void ApplyPitch(float pitch);
    void LerpPitch(float fraction);
    // Logs what is missing and fails without a mixer or without the exposed parameter.
    bool Validate() const;
    bool IsRamping() const { return ramping; }

    std::shared_ptr<engine::AudioMixer> AudioMixer;
    PitchVariables PitchVariable = PitchVariables::TobblePitch;
    float Pitch = 1.0f;
    float PitchLerpTime = 0.0f;
    bool PlayOnEnable = false;

private:
    void Set(float value) const;

    bool ramping = false;
    float fraction = 0.0f;
    float target = 1.0f;
};

}  // namespace Game::Weapons::Misc
