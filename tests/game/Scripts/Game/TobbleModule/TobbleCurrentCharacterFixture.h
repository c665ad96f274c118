#pragma once

#include <memory>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace TobbleTests {

// A character service that answers only who the current character is and whether it is killed.
class CurrentCharacterService : public Game::GameServices::CharacterServices::ICharacterService {
public:
    SpawnedEvent& OnCharacterSpawned() override { return spawned; }
    KilledEvent& OnTobbleKilled() override { return killed; }
    Game::TobbleModule::Tobble* Tobble() const override { return current; }
    bool IsKilled() const override { return isKilled; }

    Game::TobbleModule::Tobble* current = nullptr;
    bool isKilled = false;

private:
    SpawnedEvent spawned;
    KilledEvent killed;
};

// The headless character fixture with the character service stand-in registered in the hub and a
// fresh Updater registry.
class TobbleCurrentCharacterFixture : public TobbleFixture {
protected:
    void SetUp() override {
        TobbleFixture::SetUp();
        characters = std::make_shared<CurrentCharacterService>();
        Modules::General::Services::CreateServiceSingleton<
            Game::GameServices::CharacterServices::ICharacterService, CurrentCharacterService>(characters);
    }

    void TearDown() override {
        characters->current = nullptr;
        tobble.reset();
        ResetScene();
        Basement::GameState::Forget();
        TobbleFixture::TearDown();
    }

    Tobble& SpawnCurrent() {
        Tobble& spawned = Spawn();
        characters->current = &spawned;
        return spawned;
    }

    std::shared_ptr<CurrentCharacterService> characters;
};

}  // namespace TobbleTests
