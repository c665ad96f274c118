#pragma once

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponAudioLauncher.h"

namespace Game::Weapons::Typical::Launchers {

// The weapon's sound, only while the body moves at least at `activationForce`.
class WeaponAudioHitLauncher final : public WeaponAudioLauncher {
public:
    engine::Ref<engine::Rigidbody2D> rigidbody;
    float activationForce = 0.0f;

    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<WeaponAudioHitLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Typical::Launchers
