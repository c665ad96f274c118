#pragma once

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponAudioLauncher.h"

namespace Game::Weapons::Typical::Launchers {

// The weapon's sound with its volume from the body's speed: 0 at `minHitForce`, 1 at `maxHitForce`
// (equal limits give 0 below and 1 from the limit on).
class WeaponAudioVolumeByForceLauncher : public WeaponAudioLauncher {
public:
    engine::Ref<engine::Rigidbody2D> rigidbody;
    float minHitForce = 0.0f;
    float maxHitForce = 0.0f;

    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<WeaponAudioVolumeByForceLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

protected:
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) override;
};

}  // namespace Game::Weapons::Typical::Launchers
