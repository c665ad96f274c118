#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Type.h"

namespace Game::TobbleModule {
class Tobble;
}
namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {
class CharacterConfig;
}
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::GameServices::CharacterServices {

// The character's life cycle as the other services hear it: every spawn, and every kill that counts
// as a knock-out (with the weapon that dealt it).
class ICharacterService {
public:
    virtual ~ICharacterService() = default;

    virtual engine::Event<
        TobbleModule::Tobble*,
        const std::shared_ptr<BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfig>&>&
    OnCharacterSpawned() = 0;
    virtual engine::Event<
        const std::string&,
        const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&>&
    OnTobbleKilled() = 0;
};

}  // namespace Game::GameServices::CharacterServices

ENGINE_REGISTER_TYPE(Game::GameServices::CharacterServices::ICharacterService,
                     "Game.GameServices.CharacterServices", "ICharacterService");
