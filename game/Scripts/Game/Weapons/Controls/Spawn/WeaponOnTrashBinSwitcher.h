#pragma once

#include "engine/scene/ComponentT.h"

namespace Game::Weapons::Controls::Spawn {

// Bound to the trash bin's event: asks the weapon switcher to make the last selected weapon again
// (nothing without a switcher).
class WeaponOnTrashBinSwitcher final : public engine::ComponentT<WeaponOnTrashBinSwitcher> {
public:
    void OnTrashBinActivated();
};

}  // namespace Game::Weapons::Controls::Spawn
