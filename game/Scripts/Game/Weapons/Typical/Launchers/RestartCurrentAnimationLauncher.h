/*
 * Declares a launcher whose single setting is an animator reference; it keeps no state between
 * launches.
 */
#pragma once

#include <memory>

#include "engine/anim/animator/Animator.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Plays the animator's current state of layer 0 again from its start.
class RestartCurrentAnimationLauncher final : public LauncherBase {
public:
    // Looked up on each launch, so it may be left empty.
    engine::Ref<engine::Animator> animator;

    RestartCurrentAnimationLauncher() = default;
    RestartCurrentAnimationLauncher(const RestartCurrentAnimationLauncher& other)
        : LauncherBase(other), animator(other.animator) {}

    // Nothing is taken from the weapon or its config, so Launch does not depend on this call.
    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    // The copy starts out with the same animator as its source.
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<RestartCurrentAnimationLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Typical::Launchers
