#pragma once

#include "engine/base/Type.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageCharacterService.h"

namespace Game::GameServices::CharacterServices {

// The damage path's view of the character service, answered by the registered one (as if no
// character existed while there is none).
class DamageCharacterBridge final : public TobbleModule::IDamageCharacterService {
public:
    TobbleModule::Tobble* CurrentTobble() const override {
        const auto characters = GameServicesHub::CharacterService();
        return characters ? characters->Tobble() : nullptr;
    }
    bool IsKilled() const override {
        const auto characters = GameServicesHub::CharacterService();
        return characters && characters->IsKilled();
    }
    void SetIsFatalityPlaying(bool value) override {
        if (const auto characters = GameServicesHub::CharacterService()) {
            characters->IsFatalityPlaying(value);
        }
    }
};

}  // namespace Game::GameServices::CharacterServices

ENGINE_REGISTER_TYPE(Game::GameServices::CharacterServices::DamageCharacterBridge,
                     "Game.GameServices.CharacterServices", "DamageCharacterBridge",
                     Game::TobbleModule::IDamageCharacterService);
