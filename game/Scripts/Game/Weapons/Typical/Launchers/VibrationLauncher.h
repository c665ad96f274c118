#pragma once

#include <memory>

#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherMotion.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/VibrationSettings.h"

namespace Game::Weapons::Typical::Launchers {

// The barrel launcher's recoil motion alone, always for `customDuration` seconds; a new launch ends a
// running one. Its own Stop ends it (the contract's Stop does nothing on it).
class VibrationLauncher final : public LauncherBase {
public:
    VibrationSettings vibrationSettings;

    VibrationLauncher() = default;
    VibrationLauncher(const VibrationLauncher& other)
        : LauncherBase(other), vibrationSettings(other.vibrationSettings) {}

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    void Stop() { vibration.End(); }
    void Drop() override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<VibrationLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

    bool IsVibrating() const { return vibration.Running(); }

private:
    LauncherMotion vibration;
};

}  // namespace Game::Weapons::Typical::Launchers
