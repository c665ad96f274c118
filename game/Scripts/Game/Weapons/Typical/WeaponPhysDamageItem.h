#pragma once

#include <memory>
#include <string>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical {

// The physical damage of a weapon's object (a bullet, a thrown part): bound to its weapon item when
// spawned. It keeps the weapon's id, so the object still answers it once the weapon is gone.
class WeaponPhysDamageItem : public engine::ComponentT<WeaponPhysDamageItem>,
                             public IWeaponItemInitializable {
public:
    void Initialize(WeaponItem* item,
                    const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&
                        config) override {
        weaponItem = item;
        weaponId = item != nullptr ? item->Id() : std::string();
        weaponConfig = config;
    }

    WeaponItem* GetWeaponItem() const { return weaponItem.Get(); }
    // The id of the weapon item it was bound to ("" before).
    const std::string& Id() const { return weaponId; }

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(weaponItem);
    }

protected:
    engine::Ref<WeaponItem> weaponItem;
    std::string weaponId;
    std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig> weaponConfig;
};

}  // namespace Game::Weapons::Typical
