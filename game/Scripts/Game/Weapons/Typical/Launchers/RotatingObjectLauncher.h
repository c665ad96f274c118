#pragma once

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Turns an object by `durationByTurn` degrees about the screen axis every frame, without end:
// clockwise, or anticlockwise when mirrored. Drop cancels the turning.
class RotatingObjectLauncher final : public LauncherBase {
public:
    engine::Ref<engine::GameObject> rotatedObject;
    float durationByTurn = 0.0f;

    RotatingObjectLauncher() = default;
    RotatingObjectLauncher(const RotatingObjectLauncher& other)
        : LauncherBase(other), rotatedObject(other.rotatedObject), durationByTurn(other.durationByTurn) {}
    ~RotatingObjectLauncher() override;

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    void Drop() override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<RotatingObjectLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void Cancel();

    Basement::ZuvekFramework::Futures::IFuturePtr rotation;
};

}  // namespace Game::Weapons::Typical::Launchers
