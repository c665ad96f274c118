/*
 * Puts a character service behind the service hub so that weapon code under test finds the
 * fixture's own character. SetUp registers the service while it still has no character;
 * SpawnCharacter makes one and points the service at it, so a test that skips that call runs with
 * a null character. Tests change the state through the service object itself, by its current
 * pointer and its events.
 */
#pragma once

#include <memory>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace ManipulationTests {

using HitTests::Journal;
using HitTests::Write;

// The character service as weapons see it: the fixture's character, killed while its damage
// controller is knocked down; the test raises the destruction and kill events.
class LiveCharacters final : public Game::GameServices::CharacterServices::ICharacterService {
public:
    SpawnedEvent& OnCharacterSpawned() override { return spawned; }
    KilledEvent& OnTobbleKilled() override { return killed; }
    Game::TobbleModule::Parts::TobbleSkeletonPart* GetPart(
        Game::TobbleModule::TobbleBodyPartsEnum type) override {
        // Null comes back for a missing character, a knocked-down one and one without a skeleton
        // alike.
        return current != nullptr && !IsKilled() && current->Skeleton() != nullptr
                   ? current->Skeleton()->GetPart(type)
                   : nullptr;
    }
    // Unlike GetPart, this still returns the character once it is knocked down.
    Game::TobbleModule::Tobble* Tobble() const override { return current; }
    bool IsKilled() const override {
        return current != nullptr && current->DamageController() != nullptr &&
               current->DamageController()->IsKnockedDown();
    }
    // Passes current as it is at the call, so raise this before the pointer is cleared or
    // listeners get null.
    void Destroyed() { onCharacterDestroyed.Invoke(current); }

    Game::TobbleModule::Tobble* current = nullptr;
    SpawnedEvent spawned;
    KilledEvent killed;
};

// The hit fixture with the character service behind the hub.
class ManipulationFixture : public HitTests::HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        Modules::General::Services::CreateServiceSingleton<
            Game::GameServices::CharacterServices::ICharacterService, LiveCharacters>(characterService);
    }
    void TearDown() override {
        // Cleared before the base teardown, so that nothing run there reaches the character
        // through the service, which lives as long as this fixture.
        characterService->current = nullptr;
        HitFixture::TearDown();
    }

    Game::TobbleModule::Tobble& SpawnCharacter() {
        Game::TobbleModule::Tobble& spawned = SpawnCurrent();
        characterService->current = &spawned;
        return spawned;
    }

    std::shared_ptr<LiveCharacters> characterService = std::make_shared<LiveCharacters>();
};

}  // namespace ManipulationTests
