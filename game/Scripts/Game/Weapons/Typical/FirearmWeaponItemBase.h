#pragma once

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical {

// The common base of firearm items that their controllers drive: the touch operations are not the
// item's, so each raises NotImplementedException.
class FirearmWeaponItemBase : public engine::ComponentT<FirearmWeaponItemBase, WeaponItem> {
public:
    Common::Touch::ITouchHandler* StartTouch(int /*fingerId*/, const engine::Vector2& /*position*/) override {
        throw engine::NotImplementedException();
    }
    void UpdateTouch(int /*fingerId*/, const engine::Vector2& /*position*/) override {
        throw engine::NotImplementedException();
    }
    void EndTouch(int /*fingerId*/, const engine::Vector2& /*position*/) override {
        throw engine::NotImplementedException();
    }

protected:
    FirearmWeaponItemBase() = default;
    FirearmWeaponItemBase(const FirearmWeaponItemBase&) = default;
};

}  // namespace Game::Weapons::Typical
