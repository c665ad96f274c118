#pragma once

#include "engine/scene/ComponentT.h"

namespace Game::Weapons::Misc {

// While enabled, its transform marks an occupied spawn position for the character service.
class WeaponTobbleSpawnBlocker final : public engine::ComponentT<WeaponTobbleSpawnBlocker> {
public:
    void OnEnable() override { RegisterBlocker(); }
    void OnDisable() override { UnregisterBlocker(); }
    void OnDestroy() override { UnregisterBlocker(); }

    void RegisterBlocker();
    void UnregisterBlocker();

    bool isRegistered = false;
};

}  // namespace Game::Weapons::Misc
