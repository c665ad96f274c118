#pragma once

#include "engine/physics2d/Collision2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Common/Destroyer/WeaponBulletDestroyer.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponExplosiveItem.h"

namespace Game::Weapons::Typical {

// A bullet that explodes when its destroyer removes it by a hit or after a ricochet: the item's
// destroyer, when it is a bullet destroyer, is listened to from the start.
class WeaponExplosiveBulletItem final
    : public engine::ComponentT<WeaponExplosiveBulletItem, WeaponExplosiveItem> {
public:
    engine::Ref<::Common::Destroyer::WeaponBulletDestroyer> bulletDestroyer;

    WeaponExplosiveBulletItem() = default;
    WeaponExplosiveBulletItem(const WeaponExplosiveBulletItem& other)
        : engine::ComponentT<WeaponExplosiveBulletItem, WeaponExplosiveItem>(other) {}

    void Start() override;
    void ListRefs(engine::RefVisitor& refs) override;

protected:
    void CleanUp() override;

private:
    void OnBulletRemoved(const engine::Collision2D& collision);
};

}  // namespace Game::Weapons::Typical
