#pragma once

#include <string>
#include <vector>

#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesSetting.h"

namespace Game::Weapons::Particles {

// Names body effects the particles would stop; it has no effect yet (it only walks the names).
class WeaponParticlesStopTobbleEffectSetting final
    : public engine::ComponentT<WeaponParticlesStopTobbleEffectSetting, WeaponParticlesSetting> {
public:
    std::vector<std::string> EffectNames;
};

}  // namespace Game::Weapons::Particles
