#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/TobbleSpeechTypes.h"
#include "game/Scripts/Game/Weapons/MinMaxValue.h"
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesSetting.h"

namespace Game::Weapons::Particles {

// The character comments on the particles hitting it: one line of its speech type, then silence for
// this setting for a random time in `delayedTime` (game time, whole milliseconds). While enabled it
// keeps the character's idle speech locked ("Water").
class WeaponParticlesTobbleSpeechSettings final
    : public engine::ComponentT<WeaponParticlesTobbleSpeechSettings, WeaponParticlesSetting> {
public:
    static constexpr const char* BlockIdleSpeechesReason = "Water";

    BusinessLogic::Descriptions::CharacterDescriptions::TobbleSpeechTypes tobbleSpeechType =
        BusinessLogic::Descriptions::CharacterDescriptions::TobbleSpeechTypes::Water;
    MinMaxValue delayedTime{1.0f, 2.0f};

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void TryToApplySetting(engine::GameObject& other,
                           const std::vector<engine::ParticleCollisionEvent>& collisionEvents) override;

    bool CanSpeak() const { return canSpeak; }

private:
    bool canSpeak = true;
};

}  // namespace Game::Weapons::Particles
