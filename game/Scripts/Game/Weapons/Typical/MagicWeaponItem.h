#pragma once

#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical {

// The base of the multi-touch powers: it accepts every finger and does nothing with it; the powers
// (ComponentT<Power, MagicWeaponItem>) override the touch operations or read the touches themselves.
class MagicWeaponItem : public engine::ComponentT<MagicWeaponItem, WeaponItem> {
public:
    ITouchHandler* StartTouch(int, const engine::Vector2&) override { return this; }
    void UpdateTouch(int, const engine::Vector2&) override {}
    void EndTouch(int, const engine::Vector2&) override {}
};

}  // namespace Game::Weapons::Typical
