#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyImpulseFromContact.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Pushes the character's body along the velocity of its impulse component's own body (nothing while
// the character is knocked out).
class ImpulseTobbleByContactLauncher final : public LauncherBase {
public:
    engine::Ref<Controls::Physics::WeaponRigidBodyImpulseFromContact> impulseFromContact;

    ImpulseTobbleByContactLauncher() = default;
    ImpulseTobbleByContactLauncher(const ImpulseTobbleByContactLauncher& other)
        : LauncherBase(other), impulseFromContact(other.impulseFromContact) {}

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<ImpulseTobbleByContactLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Typical::Launchers
