#pragma once

#include "engine/scene/ComponentT.h"

namespace Game::Weapons::ElementsLimit {

// Counts its object against its weapon's limit: registered when it starts, unregistered whenever it
// is disabled (and not registered again when enabled later).
class WeaponLimitedItem final : public engine::ComponentT<WeaponLimitedItem> {
public:
    void Start() override;
    void OnDisable() override;
};

}  // namespace Game::Weapons::ElementsLimit
