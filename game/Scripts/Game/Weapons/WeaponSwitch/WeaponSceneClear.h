#pragma once

#include "engine/scene/ComponentT.h"

namespace Game::Weapons::WeaponSwitch {

// Announces a scene clear (OnSceneClear on the event dispatcher) when its object is created, unless
// playOnAwake is cleared, and whenever ClearScene is called.
class WeaponSceneClear final : public engine::ComponentT<WeaponSceneClear> {
public:
    void Awake() override;
    void ClearScene();

    bool playOnAwake = true;
};

}  // namespace Game::Weapons::WeaponSwitch
