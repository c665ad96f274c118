#pragma once

namespace Game::TobbleModule::Components {

// A single damage mark: shown on Initialize, (re)started by ApplyDamage.
class ITobbleDamageMarkFade {
public:
    virtual ~ITobbleDamageMarkFade() = default;

    virtual void Initialize() = 0;
    virtual void ApplyDamage() = 0;
};

}  // namespace Game::TobbleModule::Components
