#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponEffectsConfig;
}

namespace Game::Weapons::WeaponActivators {

// A swish loop ("WooshSound") whose volume and pitch follow how fast its point turns (or travels),
// from its start until it is disabled.
class WeaponSoundActivatorBySpeed final : public engine::ComponentT<WeaponSoundActivatorBySpeed> {
public:
    static constexpr const char* WooshSoundKey = "WooshSound";

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // 0 at speedRange.x or slower, 1 at speedRange.y or faster; 0 when the range is empty or the
    // smoothed frame time is 0.
    float GetSpeedFactor();
    void SetSoundVolume(float factor);

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(speedPoint, wooshAudioSource);
    }

    std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponEffectsConfig> effectsConfig;
    engine::Ref<engine::Transform> speedPoint;
    engine::Vector2 speedRange;
    engine::Vector2 pitchRange;
    engine::Vector2 soundRange;
    bool isAngularSpeed = true;
    engine::Ref<engine::AudioSource> wooshAudioSource;

private:
    engine::Quaternion prevRotation;
    engine::Vector3 prevPosition;
    float fullDistance = 0.0f;  // carried, read by nothing
};

}  // namespace Game::Weapons::WeaponActivators
