/*
 * Gives the weapon controller tests a scene in which the services behind the hub are objects the
 * test can steer and read. A controller looks up the character and its parts and counts its shots
 * through service interfaces, while the test reaches the same objects through parts and cooldowns.
 * Until SpawnCharacter runs, the character service answers null, which is how the tests reach the
 * controllers' no-character behaviour. Journal lines come from the shot counters, so a test can
 * check the order of calls as well as their number.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Format.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Common/Touch/MultitouchInputService.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/WeaponServices/IWeaponCooldownManager.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace ControllerTests {

using HitTests::Journal;
using HitTests::Write;
using Cooldown = Game::GameServices::WeaponServices::CooldownResult;

// The character service as the weapons see it: the parts of the fixture's current character.
class PartsCharacters final : public Game::GameServices::CharacterServices::ICharacterService {
public:
    SpawnedEvent& OnCharacterSpawned() override { return spawned; }
    KilledEvent& OnTobbleKilled() override { return killed; }
    Game::TobbleModule::Parts::TobbleSkeletonPart* GetPart(
        Game::TobbleModule::TobbleBodyPartsEnum type) override {
        // A missing character and a character without a skeleton look the same to the caller: both
        // give null.
        return current != nullptr && current->Skeleton() != nullptr ? current->Skeleton()->GetPart(type)
                                                                    : nullptr;
    }
    Game::TobbleModule::Tobble* Tobble() const override { return current; }
    // The part set by the test, while there is a character.
    Game::TobbleModule::Parts::TobbleSkeletonPart* GetNearestAliveTobblePart(
        const engine::Vector3&) override {
        // The position is ignored, so the test alone decides which part counts as nearest. It must
        // set nearest itself, as spawning a character leaves it null.
        return current != nullptr ? nearest : nullptr;
    }

    Game::TobbleModule::Tobble* current = nullptr;
    Game::TobbleModule::Parts::TobbleSkeletonPart* nearest = nullptr;
    SpawnedEvent spawned;
    KilledEvent killed;
};

// Shot counters by weapon id (charge and burst sizes set by the test), writing each call with the
// game time of the shot.
class CountingCooldowns final : public Game::GameServices::WeaponServices::IWeaponCooldownManager {
public:
    // The charge is checked before the burst, because its last shot can also end a burst. With
    // sizes {4, 2} the shots return Normal, BurstCooldown, Normal, ChargeEnded, and the count
    // starts again from 0.
    Cooldown DecrementShot(const std::string& weaponId, int index) override {
        shotTimes.push_back(engine::Time::GameTimeAsDouble());
        // A weapon without an entry gets {0, 0} here, which turns both limits off, so its shots
        // all return Normal.
        const auto [charge, burst] = sizes[weaponId];
        int& shots = counters[weaponId];
        ++shots;
        Write(engine::Format("shot {0} {1}", weaponId, index));
        if (charge > 0 && shots >= charge) {
            shots = 0;
            return Cooldown::ChargeEnded;
        }
        return burst > 0 && shots % burst == 0 ? Cooldown::BurstCooldown : Cooldown::Normal;
    }
    // Only writes the call; the shot count stays where it was.
    void ResetBurstShots(const std::string& weaponId, int index) override {
        Write(engine::Format("burst refill {0} {1}", weaponId, index));
    }
    // Clears the counts of all weapons at once but keeps sizes and shotTimes, so a test can
    // compare shots across several touches.
    void Reset() override {
        counters.clear();
        Write("counters reset");
    }

    // Charge size first, burst size second; 0 means no limit.
    std::map<std::string, std::pair<int, int>> sizes;
    std::map<std::string, int> counters;
    std::vector<double> shotTimes;
};

// The hit fixture with the touch service, the character's parts and the counting shot counters
// behind the service hub.
class ControllerFixture : public HitTests::HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        using Modules::General::Services;
        Services::CreateServiceSingleton<Game::GameServices::CharacterServices::ICharacterService,
                                         PartsCharacters>(parts);
        Services::CreateServiceSingleton<Game::GameServices::WeaponServices::IWeaponCooldownManager,
                                         CountingCooldowns>(cooldowns);
        Services::CreateServiceSingleton<Common::Touch::MultitouchInputService,
                                         Common::Touch::MultitouchInputService>(touches);
    }
    void TearDown() override {
        // These are plain pointers that own nothing. Clearing them before the base teardown makes
        // any lookup during it find no character.
        parts->current = nullptr;
        parts->nearest = nullptr;
        HitFixture::TearDown();
    }

    Game::TobbleModule::Tobble& SpawnCharacter() {
        Game::TobbleModule::Tobble& spawned = SpawnCurrent();
        parts->current = &spawned;
        return spawned;
    }

    std::shared_ptr<PartsCharacters> parts = std::make_shared<PartsCharacters>();
    std::shared_ptr<CountingCooldowns> cooldowns = std::make_shared<CountingCooldowns>();
    std::shared_ptr<Common::Touch::MultitouchInputService> touches =
        std::make_shared<Common::Touch::MultitouchInputService>();
};

}  // namespace ControllerTests
