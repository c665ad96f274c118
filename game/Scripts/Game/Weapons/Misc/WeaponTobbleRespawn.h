#pragma once

#include "engine/scene/ComponentT.h"

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::Weapons::Misc {

// Shows every part of the character again, with or without the reset effect as isShowRespawnFx says
// (the character's own flag is put back afterwards).
class WeaponTobbleRespawn final : public engine::ComponentT<WeaponTobbleRespawn> {
public:
    WeaponTobbleRespawn() = default;
    WeaponTobbleRespawn(const WeaponTobbleRespawn& other)
        : ComponentT(other), isShowRespawnFx(other.isShowRespawnFx) {}

    void Start() override;

    void Respawn();
    void IsShowRespawnFx(bool value) { isShowRespawnFx = value; }

    bool isShowRespawnFx = false;

private:
    TobbleModule::Tobble* tobble = nullptr;
};

}  // namespace Game::Weapons::Misc
