/*
 * Runs a fuel tank receiver with and without its damage record and counts how often it asks its
 * explosive item to explode. Tank() builds the object and runs a frame, so a test that wants the
 * record must register the config service before calling it. Weapon() then supplies the damage
 * value carried by each hit. Both the health left and the explode count are checked, because hits
 * go on counting after the health has passed zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/FuelTankDamageReceiver.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "tests/game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/WeaponReceiverStandIns.h"
#include "tests/game/Scripts/Game/GameServices/SharedStandIns.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace WeaponReceiverTests {
namespace {

using Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
using Game::DamageReceiver::WeaponDamageReceivers::FuelTankDamageReceiver;
using Modules::General::Services;

// A tank on the shipped "Fuel Tank" record, wired to a counting explosive item.
class FuelTankDamageReceiverTest : public TobbleTests::TobbleFixture {
protected:
    void SetUp() override {
        TobbleFixture::SetUp();
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
    }
    void TearDown() override {
        Basement::GameState::Forget();
        TobbleFixture::TearDown();
    }
    FuelTankDamageReceiver* Tank() {
        engine::GameObject* object = Create("Tank");
        explosive = object->AddComponent<ExplosiveStandIn>();
        auto* tank = object->AddComponent<FuelTankDamageReceiver>();
        // Assigned before the frame runs, so the tank already has its explosive item when it
        // starts. The pointer is kept in the fixture for the tests to read the count.
        tank->weaponExplosiveItem = explosive;
        RunFrame();
        return tank;
    }
    static std::shared_ptr<WeaponConfig> Weapon(float damage) {
        auto config = std::make_shared<WeaponConfig>();
        // Builds the config through the content reader, as stored JSON. Doubled braces are literal
        // ones in the format string, so a damage of 40 gives {"damageConfig": {"damageValue":
        // 40}}.
        const engine::Json stored = engine::ContentReader::Parse(
            engine::Format(R"({{"damageConfig": {{"damageValue": {0}}}}})", damage), "test weapon");
        engine::ContentReader reader("test weapon", stored);
        reader.Read(*config);
        return config;
    }

    ExplosiveStandIn* explosive = nullptr;
};

TEST_F(FuelTankDamageReceiverTest, EveryHitFromTheThirdOfFortyAsksToExplode) {
    // Must come before Tank(): the other test leaves this out and its tank ends up with a null
    // DamageConfig.
    Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService,
                                     TestSupport::ShippedConfigs>(
        std::make_shared<TestSupport::ShippedConfigs>());
    FuelTankDamageReceiver* tank = Tank();
    ASSERT_NE(tank->DamageConfig(), nullptr);
    EXPECT_FLOAT_EQ(tank->CurrentHealth(), 100.0f);
    Source bat("Bat");
    auto weapon = Weapon(40.0f);
    // Health goes 100, 60, 20 over the first two hits, and the third takes it to -20, which is the
    // first explode call. The next two reach -60 and -100 and ask again, making three calls.
    tank->ApplyDamage(bat, weapon, -1.0f);
    tank->ApplyPhysObjectDamage(bat, weapon, -1.0f);
    EXPECT_EQ(explosive->explodeCalls, 0);
    tank->ApplyExplosiveDamage(bat, weapon, -1.0f);
    EXPECT_EQ(explosive->explodeCalls, 1);
    tank->ApplyFireDamage(bat, weapon);
    tank->ApplyPeriodicDamage(bat, weapon);
    EXPECT_EQ(explosive->explodeCalls, 3) << "every later hit asks again";
    EXPECT_FLOAT_EQ(tank->CurrentHealth(), -100.0f);
    // The full health caps one hit, not what is left.
    tank->ApplyWallDamage(bat, Weapon(500.0f), -1.0f);
    // The hit of 500 is cut to the full health of 100, so -100 becomes -200 and not -600.
    EXPECT_FLOAT_EQ(tank->CurrentHealth(), -200.0f);
}

TEST_F(FuelTankDamageReceiverTest, WithoutItsRecordTheTankIsInertAndSaysSo) {
    FuelTankDamageReceiver* tank = Tank();
    EXPECT_EQ(tank->DamageConfig(), nullptr);
    EXPECT_TRUE(log->Contains("[FuelTankDamageReceiver] no \"Fuel Tank\" damage configuration"));
    Source bat("Bat");
    // With a record this hit would be far more than the 100 health, so a count of zero shows that
    // the missing record stops the damage.
    tank->ApplyDamage(bat, Weapon(1000.0f), -1.0f);
    EXPECT_EQ(explosive->explodeCalls, 0);
}

}  // namespace
}  // namespace WeaponReceiverTests
