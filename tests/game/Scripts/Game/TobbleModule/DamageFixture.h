#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"
#include "game/Scripts/Game/DamageReceiver/TobbleDamageReceivers/TobbleDamageReceiver.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageBloodService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageCharacterService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageEconomicsService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageReaction.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace TobbleTests {

// The order in which the damage path reached the character's listeners and services.
using Journal = std::vector<std::string>;

// Stands in for the service that knows the current character. It keeps no killed flag of its own
// but asks the damage controller whether the character is knocked down, and answers false when
// there is no character or no controller.
class JournalCharacters : public Game::TobbleModule::IDamageCharacterService {
public:
    explicit JournalCharacters(Journal& out) : journal(out) {}
    Game::TobbleModule::Tobble* CurrentTobble() const override { return current; }
    bool IsKilled() const override {
        return current != nullptr && current->DamageController() != nullptr &&
               current->DamageController()->IsKnockedDown();
    }
    void SetIsFatalityPlaying(bool value) override {
        fatalityPlaying = value;
        journal.push_back(value ? "fatality on" : "fatality off");
    }

    // Not owned: the fixture holds the character, so after tobble.reset() this must not be read
    // until SpawnCurrent has set it again.
    Game::TobbleModule::Tobble* current = nullptr;
    bool fatalityPlaying = false;
    Journal& journal;
};

// Writes down coin requests without computing coins. The weapon record is ignored; the id and, for
// hits, the damage become part of the entry.
class JournalEconomics : public Game::TobbleModule::IDamageEconomicsService {
public:
    explicit JournalEconomics(Journal& out) : journal(out) {}
    void CalculateHitCoins(const std::string& id, const std::shared_ptr<WeaponConfig>&,
                           float damage) override {
        journal.push_back(engine::Format("hit coins {0} {1}", id, damage));
    }
    void CalculateKillCoins(const std::string& id, const std::shared_ptr<WeaponConfig>&) override {
        journal.push_back("kill coins " + id);
    }
    Journal& journal;
};

// Allows blood only for the kind "TobbleBlood" and only while the switch is on, so a question
// about another kind is refused in both states.
class SwitchableBlood : public Game::TobbleModule::IDamageBloodService {
public:
    bool CanApplyBlood(const std::string& kind) const override { return on && kind == "TobbleBlood"; }
    bool on = true;
};

// A weapon hit that lands at a fixed point.
class TestSource : public Game::DamageReceiver::IDamageSource {
public:
    explicit TestSource(std::string weaponId, engine::Vector2 at = {0.0f, 0.0f})
        : id(std::move(weaponId)), pos(at) {}
    const std::string& Id() const override { return id; }
    engine::Vector2 GetDamagePos() const override { return pos; }
    std::string id;
    engine::Vector2 pos;
};

// The character fixture with stand-ins of the character, economics and blood services that write
// what reached them into one journal, next to the damage controller's events.
class DamageFixture : public TobbleFixture {
protected:
    using Controller = Game::TobbleModule::TobbleDamageController;
    using WeaponConfig = Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

    void SetUp() override {
        TobbleFixture::SetUp();
        // The factory is set on the class and not on one controller, so it is cleared here and
        // again in TearDown to keep one test's factory out of the next.
        Controller::SetFatalityFactory(nullptr);
        characters = std::make_shared<JournalCharacters>(journal);
        economics = std::make_shared<JournalEconomics>(journal);
        blood = std::make_shared<SwitchableBlood>();
        using Modules::General::Services;
        Services::CreateServiceSingleton<Game::TobbleModule::IDamageCharacterService, JournalCharacters>(
            characters);
        Services::CreateServiceSingleton<Game::TobbleModule::IDamageEconomicsService, JournalEconomics>(
            economics);
        Services::CreateServiceSingleton<Game::TobbleModule::IDamageBloodService, SwitchableBlood>(blood);
        Controller::HealthChanged().Add([this] { journal.push_back("HealthChanged"); });
        Controller::WasDamaged().Add([this](const std::string& id, Game::DamageReceiver::IDamageSource&) {
            journal.push_back("WasDamaged " + id);
        });
        Controller::WasKilled().Add([this](const std::string& id, const std::shared_ptr<WeaponConfig>&) {
            journal.push_back("WasKilled " + id);
        });
        Controller::WasKnockedDown().Add([this](const std::string& id, const std::shared_ptr<WeaponConfig>&) {
            journal.push_back("WasKnockedDown " + id);
        });
        Controller::OnFatalityStarting().Add([this] { journal.push_back("OnFatalityStarting"); });
    }

    // The character is destroyed first, before the game state is forgotten and the base fixture
    // closes down, so its own clean-up does not run against a scene that is already gone.
    void TearDown() override {
        Controller::SetFatalityFactory(nullptr);
        tobble.reset();
        Basement::GameState::Forget();
        TobbleFixture::TearDown();
    }

    // Use this in place of Spawn when the code under test asks the character service, since Spawn
    // alone leaves the service without a current character.
    Tobble& SpawnCurrent() {
        Tobble& spawned = Spawn();
        characters->current = &spawned;
        return spawned;
    }

    // A weapon record read from its stored form.
    static std::shared_ptr<WeaponConfig> Weapon(const std::string& json) {
        auto config = std::make_shared<WeaponConfig>();
        // Kept in a local so that the parsed data lives as long as the reader working on it.
        const engine::Json stored = engine::ContentReader::Parse(json, "test weapon");
        engine::ContentReader reader("test weapon", stored);
        reader.Read(*config);
        return config;
    }
    // A weapon dealing a plain damage value of the given kind and fatality.
    static std::shared_ptr<WeaponConfig> PlainWeapon(float damage, int fatalityType = 0, int damageType = 0) {
        // Doubled braces come out of Format as single ones, and {0} to {2} are filled in.
        // PlainWeapon(5, 1) gives a damageConfig with damageValue 5, fatalityType 1 and damageType
        // 0.
        return Weapon(engine::Format(
            R"({{"damageConfig": {{"damageValue": {0}, "fatalityType": {1}, "damageType": {2}}}}})", damage,
            fatalityType, damageType));
    }

    // Needs a spawned character: neither the character nor its controller is checked for null
    // here.
    Controller& Damage() const { return *tobble->DamageController(); }
    Game::TobbleModule::Components::TobbleDataComponent& RootData() const {
        auto* data = tobble->DataComponent();
        // Throwing makes the test fail with a message, where a null reference would bring down the
        // whole run.
        if (data == nullptr) {
            throw std::logic_error("a character without data");
        }
        return *data;
    }

    Journal journal;
    std::shared_ptr<JournalCharacters> characters;
    std::shared_ptr<JournalEconomics> economics;
    std::shared_ptr<SwitchableBlood> blood;
};

}  // namespace TobbleTests
