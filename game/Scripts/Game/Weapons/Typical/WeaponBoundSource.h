#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical {

// The damage source of a weapon part: its weapon item while that lives, else a stand-in answering the
// id it was bound with (damage position 0, as the item's), so a part outliving its weapon still
// names it.
class WeaponBoundSource {
public:
    void Bind(WeaponItem* item) {
        weaponItem = item;
        orphan.id = item != nullptr ? item->Id() : std::string();
    }
    WeaponItem* Item() const { return weaponItem.Get(); }
    DamageReceiver::IDamageSource& Get() {
        if (WeaponItem* item = weaponItem.Get()) {
            return *item;
        }
        return orphan;
    }
    void ListRefs(engine::RefVisitor& refs) { refs(weaponItem); }

private:
    class Orphan final : public DamageReceiver::IDamageSource {
    public:
        const std::string& Id() const override { return id; }
        engine::Vector2 GetDamagePos() const override { return {0.0f, 0.0f}; }
        std::string id;
    };

    engine::Ref<WeaponItem> weaponItem;
    Orphan orphan;
};

}  // namespace Game::Weapons::Typical
