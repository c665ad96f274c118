#pragma once

#include "engine/base/Type.h"

namespace Game::TobbleModule {

class Tobble;

// What the damage path asks of the character service: the current character, whether it has been
// knocked out, and the flag that a fatality animation is playing.
class IDamageCharacterService {
public:
    virtual ~IDamageCharacterService() = default;

    virtual Tobble* CurrentTobble() const = 0;
    virtual bool IsKilled() const = 0;
    virtual void SetIsFatalityPlaying(bool value) = 0;
};

}  // namespace Game::TobbleModule

ENGINE_REGISTER_TYPE(Game::TobbleModule::IDamageCharacterService, "Game.TobbleModule",
                     "IDamageCharacterService");
