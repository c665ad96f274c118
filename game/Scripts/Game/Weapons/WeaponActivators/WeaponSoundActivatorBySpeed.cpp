/*
 * Drives a looping sound from movement: Start stores the point's pose and starts the loop, then
 * each Update measures the change since the last call, turns it into a factor from 0 to 1 and maps
 * that onto volume and pitch. OnDisable stops the loop. Without a mixer or config no source is
 * made, and SetSoundVolume then does nothing.
 */
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorBySpeed.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponEffectsConfig.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::Weapons::WeaponActivators {

namespace {
Common::Sound::MixerController* Effects() {
    auto sounds = GameServices::GameServicesHub::SoundManager();
    return sounds ? sounds->SfxMixerController() : nullptr;
}
}  // namespace

void WeaponSoundActivatorBySpeed::Start() {
    if (!speedPoint) {
        speedPoint = &GetTransform();
    }
    // The pose is stored before the early return below, so the first Update measures from here and
    // not from a default pose.
    prevRotation = speedPoint->Rotation();
    prevPosition = speedPoint->Position();
    Common::Sound::MixerController* mixer = Effects();
    if (mixer == nullptr || !effectsConfig) {
        return;
    }
    const auto& clips = effectsConfig->AudioClips[WooshSoundKey];
    const auto clip = clips.empty() ? nullptr : clips.front().Get();
    wooshAudioSource = mixer->PlayLoopSound2D(clip, 1.0f, false);
}

void WeaponSoundActivatorBySpeed::Update() {
    SetSoundVolume(GetSpeedFactor());
}

void WeaponSoundActivatorBySpeed::OnDisable() {
    if (Common::Sound::MixerController* mixer = Effects(); mixer != nullptr && wooshAudioSource) {
        mixer->StopSound(wooshAudioSource.Get(), false);
    }
}

// Each call moves the stored pose on, so call it once per frame; a second call would see only the
// movement since the first.
float WeaponSoundActivatorBySpeed::GetSpeedFactor() {
    if (!speedPoint) {
        return 0.0f;
    }
    float travelled;
    if (isAngularSpeed) {
        // The turn since the last call is the current rotation times the inverse of the previous
        // one. Weighting by axis.z keeps the part about z: 10 degrees about z count as 10, about x
        // as 0.
        const engine::Quaternion rotation = speedPoint->Rotation();
        float degrees = 0.0f;
        engine::Vector3 axis;
        (rotation * engine::Quaternion::Inverse(prevRotation)).ToAngleAxis(degrees, axis);
        prevRotation = rotation;
        travelled = std::fabs(degrees * axis.z);
    } else {
        const engine::Vector3 position = speedPoint->Position();
        travelled = (position - prevPosition).Magnitude();
        prevPosition = position;
    }
    const float frameTime = engine::Time::SmoothDeltaTime();
    const float range = speedRange.y - speedRange.x;
    if (!(frameTime > 0.0f) || range == 0.0f) {
        return 0.0f;  // a stopped clock or an empty range: no speed to follow
    }
    // With a speedRange of 100 to 500, 5 degrees in 0.02 s are 250 per second, which gives (250 -
    // 100) / 400 = 0.375.
    return std::clamp((travelled / frameTime - speedRange.x) / range, 0.0f, 1.0f);
}

void WeaponSoundActivatorBySpeed::SetSoundVolume(float factor) {
    if (!wooshAudioSource) {
        return;
    }
    const float f = std::clamp(factor, 0.0f, 1.0f);
    // A soundRange of 0.2 to 1 and a factor of 0.5 give volume 0.6. If y is smaller than x, the
    // value falls as speed rises.
    wooshAudioSource->SetVolume(soundRange.x + f * (soundRange.y - soundRange.x));
    wooshAudioSource->SetPitch(pitchRange.x + f * (pitchRange.y - pitchRange.x));
}

}  // namespace Game::Weapons::WeaponActivators
