#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Shows (or hides) one more of its objects per shot, the last one again on later shots; Stop and Drop
// start it again at the first.
class WeaponShootObjectFader final : public LauncherBase {
public:
    bool isFadeIn = false;
    std::vector<engine::Ref<engine::GameObject>> fadingObjects;

    WeaponShootObjectFader() = default;
    WeaponShootObjectFader(const WeaponShootObjectFader& other)
        : LauncherBase(other), isFadeIn(other.isFadeIn), fadingObjects(other.fadingObjects) {}

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    void Drop() override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<WeaponShootObjectFader>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

    int CurrentShot() const { return currentShot; }

protected:
    void OnStop() override { currentShot = 0; }

private:
    int currentShot = 0;
};

}  // namespace Game::Weapons::Typical::Launchers
