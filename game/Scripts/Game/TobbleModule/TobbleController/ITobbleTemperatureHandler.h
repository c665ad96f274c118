#pragma once

#include "engine/base/Type.h"

namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::TobbleModule {

// What weapons ask of the character's temperature (0 neutral, above 0 hot, below 0 cold): the
// current value, the hot and cold targets the effects aim at, and the one way to change it
// (`AddTeperature`, ignored while the character is knocked out; the part may be none). The game
// reaches the single handler through the service locator.
class ITobbleTemperatureHandler {
public:
    virtual ~ITobbleTemperatureHandler() = default;

    virtual float currentTemperature() const = 0;
    virtual float targetHotTemperature() const = 0;
    virtual void SetTargetHotTemperature(float value) = 0;
    virtual float targetColdTemperature() const = 0;
    virtual void SetTargetColdTemperature(float value) = 0;
    virtual void AddTeperature(float deltaTemp, Parts::TobbleSkeletonPart* part) = 0;
};

}  // namespace Game::TobbleModule

ENGINE_REGISTER_TYPE(Game::TobbleModule::ITobbleTemperatureHandler, "Game.TobbleModule",
                     "ITobbleTemperatureHandler");
