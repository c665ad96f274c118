/*
 * Lets content react to a launch: Launch invokes the bound event and passes on neither the weapon
 * nor the mirroring.
 */
#pragma once

#include <memory>

#include "engine/scene/BoundEvent.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Raises its content-bound event on every launch.
class CallbackLauncher final : public LauncherBase {
public:
    engine::BoundEvent<> OnCallback;

    CallbackLauncher() = default;
    CallbackLauncher(const CallbackLauncher& other) : LauncherBase(other), OnCallback(other.OnCallback) {}

    // Nothing is needed from the weapon or its config, so Launch works the same whether or not
    // Init has run.
    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool /*isRevert*/) override { OnCallback.Invoke(); }
    std::unique_ptr<LauncherBase> Clone() const override { return std::make_unique<CallbackLauncher>(*this); }
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Typical::Launchers
