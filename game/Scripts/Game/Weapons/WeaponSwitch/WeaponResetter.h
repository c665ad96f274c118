#pragma once

#include "engine/scene/ComponentT.h"

namespace Game::Weapons::WeaponSwitch {

// Gives the remembered weapon back (the switcher's ResetWeapon) when its object is disabled, when
// ResetOnDisable is set.
class WeaponResetter final : public engine::ComponentT<WeaponResetter> {
public:
    void OnDisable() override;
    void ResetWeapon();

    bool ResetOnDisable = false;
    bool resetOnTrashBin = false;  // carried by templates, read by nothing
};

}  // namespace Game::Weapons::WeaponSwitch
