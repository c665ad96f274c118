/*
 * Checks how configuration records come out of JSON: which defaults fill absent values, how
 * weapons are found by category and id, and which errors name the file and key. The fixture tests
 * write small files into a temporary resources folder and load them back by path. The health test
 * reads JSON held in memory, and the last test loads the shipped content through its service
 * template. The resources path, the loaded assets, the template registrations and the level source
 * are shared by the whole process, so tests reset those they touch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/Builders/Services/ServicesContent.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/ContentTypes.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterHealthConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/CurrencyNoAdsData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/WeaponNoAdsData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/FingerWeaponDamageConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/FuelTankDamageConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/FirearmDurabilityConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/Notifications/NotificationsConfig.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponControllerSettings.h"
#include "tests/support/ExpectThrow.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Game::BusinessLogic::Descriptions;
using WeaponDescriptions::WeaponConfig;
using WeaponDescriptions::WeaponsConfigsContainer;

// A resources folder of its own, with the record types registered.
class ConfigRecordsTest : public ::testing::Test {
protected:
    // A path that is already loaded gives back the same object, so assets left by earlier tests
    // are dropped once the path points at this test's folder.
    void SetUp() override {
        root = temp.Path();
        engine::ApplicationPaths::SetResourcesPath(root.string());
        engine::Resources::UnloadAll();
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
    }
    // Records read from the temporary folder must not outlive it, and the shipped-content test
    // sets no resources path of its own, so the defaults have to be back by then.
    void TearDown() override {
        engine::Resources::UnloadAll();
        engine::ApplicationPaths::ResetToDefaults();
    }
    // Takes the path as Resources::Load does, without the extension: "W/A" becomes W/A.json under
    // root, and the folder W is made when needed.
    void Write(const std::string& path, const std::string& json) {
        const fs::path file = root / (path + ".json");
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is closed at the end of this statement and
        // complete before any load.
        std::ofstream(file) << json;
    }
    TobbleTestSupport::TempFolder temp{"tobble-config-records"};

    // Set from temp in SetUp.
    fs::path root;
};

TEST_F(ConfigRecordsTest, FirstCategoryInStoredOrderWinsAndMissingWeaponsFailByName) {
    // W/A switches the flag off and W/B leaves it at its default of true, so the flag alone tells
    // which record a lookup for "Gun" found.
    Write("W/A", R"({"destroyOnTobbleKill": false})");
    Write("W/B", R"({})");
    Write("W/Container", R"({"weaponConfigs": {"list": [
        {"key": "Second", "value": {"list": [{"key": "Gun", "value": "W/A"}]}},
        {"key": "First", "value": {"list": [{"key": "Gun", "value": "W/B"}, {"key": "Knife", "value": "W/B"}]}}]}})");
    auto container = engine::Resources::Load<WeaponsConfigsContainer>("W/Container");
    ASSERT_TRUE(container);

    // Stored order, not name order: "Second" comes first.
    EXPECT_FALSE(container->GetConfig("Gun")->DestroyOnTobbleKill());
    EXPECT_TRUE(container->GetConfig("First", "Gun")->DestroyOnTobbleKill());
    // "Second" comes first but has no Knife, so the search without a category goes on to "First".
    EXPECT_EQ(container->TryGetConfig("Knife"), container->TryGetConfig("First", "Knife"));
    EXPECT_EQ(container->TryGetConfig("Axe"), nullptr);
    // A known category without the weapon gives null. An unknown category is a different matter:
    // TryGetConfig throws for it below, while GetConfigsByCategory returns an empty result.
    EXPECT_EQ(container->TryGetConfig("Second", "Knife"), nullptr);
    EXPECT_EQ(container->GetConfigsByCategory("First").size(), 2u);
    EXPECT_TRUE(container->GetConfigsByCategory("Nowhere").empty());

    EXPECT_THROW_MESSAGE(container->GetConfig("Axe"), engine::InvalidOperationException,
                         "Not available WeaponConfig: Axe");
    EXPECT_THROW(container->GetConfig("First", "Axe"), engine::InvalidOperationException);
    EXPECT_THROW(container->TryGetConfig("Nowhere", "Gun"), engine::KeyNotFoundException);
}

TEST_F(ConfigRecordsTest, DefaultsOfRecordsMadeWithoutValues) {
    // Only the "$type" and one empty mark entry are given, so the values checked below are
    // defaults. The type name decides which damage class is made, which the cast relies on.
    Write("W/Empty", R"({"damageConfig": {"$type": "FingerWeaponDamageConfig",
                          "markDataDict": {"list": [{"key": "MarkData", "value": {}}]}}})");
    auto config = engine::Resources::Load<WeaponConfig>("W/Empty");
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->DestroyOnWeaponSwitch());
    EXPECT_TRUE(config->DestroyOnTobbleKill());
    EXPECT_FALSE(config->DestroyTrashBinElementsBeforeSpawn());
    auto finger = std::dynamic_pointer_cast<WeaponDescriptions::DamageConfigs::FingerWeaponDamageConfig>(
        config->DamageConfig());
    ASSERT_TRUE(finger);
    EXPECT_FLOAT_EQ(finger->HitTouchDuration(), 0.15f);
    EXPECT_FLOAT_EQ(finger->HitImpulse(), 40.0f);
    EXPECT_TRUE(finger->IsKnockDownDamage());
    const auto& mark = finger->GetMarkData("MarkData");
    EXPECT_EQ(mark.damageMarksColor, engine::Color(1, 1, 1, 1));
    // For a missing mark the Try form returns null, while GetMarkData throws.
    EXPECT_EQ(finger->TryGetMarkData("SkinningMarkData"), nullptr);
    EXPECT_THROW(finger->GetMarkData("SkinningMarkData"), engine::KeyNotFoundException);
    // No reader touches this record, so its revive time comes from the class itself.
    EXPECT_EQ(CharacterDescriptions::CharacterHealthConfig().ReviveTime(), 100);
}

TEST_F(ConfigRecordsTest, FirearmBurstOfZeroShotsIsTheWholeCharge) {
    struct Case {
        const char* json;
        int charge;
        int burst;
    };
    // With a charge of 12, a burst of 0 gives 12 while a burst of 3 stays 3. The last two types
    // state no burst and answer with their charge, 2 and 5.
    const Case cases[] = {
        {R"({"$type": "FirearmDurabilityConfig", "shotsInCharge": 12, "shotsInBurst": 0})", 12, 12},
        {R"({"$type": "FirearmDurabilityConfig", "shotsInCharge": 12, "shotsInBurst": 3})", 12, 3},
        {R"({"$type": "PhysWeaponDurabilityConfig", "shotsInCharge": 2})", 2, 2},
        {R"({"$type": "ThrowableItemDurabilityConfig", "shotsInCharge": 5})", 5, 5},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case needs a path of its own, because loading a used path again would return the
        // earlier record.
        const std::string path = "W/D" + std::to_string(n++);
        Write(path, std::string(R"({"durabilityConfig": )") + c.json + "}");
        auto durability = engine::Resources::Load<WeaponConfig>(path)->DurabilityConfig();
        ASSERT_TRUE(durability) << c.json;
        EXPECT_EQ(durability->GetShotsInCharge(), c.charge) << c.json;
        EXPECT_EQ(durability->GetShotsInBurst(), c.burst) << c.json;
        // No case sets a reload time, so the default has to be the same for all three durability
        // types.
        EXPECT_EQ(durability->ReloadTime(), 100) << c.json;
    }
}

// The no-ads reward records load by their "$type" and refuse what no reward can be, naming the key.
TEST_F(ConfigRecordsTest, NoAdsRewardRecordsLoadAndRefuseImpossibleValuesByKey) {
    using namespace OfferDescriptions;
    OffersConfigsContainer::RegisterRecordTypes();
    engine::ContentTypes::RegisterAsset<NoAdsData>();
    Write("N/Gems", R"({"$type": "CurrencyNoAdsData", "simpleResourceType": 1, "amount": 50})");
    Write("N/Axe", R"({"$type": "WeaponNoAdsData", "simpleResourceType": 2, "id": "Axe"})");
    // The load asks for the base type, and the cast shows that "$type" produced the derived
    // record.
    const auto gems =
        std::dynamic_pointer_cast<CurrencyNoAdsData>(engine::Resources::Load<NoAdsData>("N/Gems"));
    ASSERT_TRUE(gems);
    EXPECT_EQ(gems->simpleResourceType, Game::BusinessLogic::Models::SimpleResourceType::Hard);
    EXPECT_EQ(gems->amount, 50);
    const auto axe = std::dynamic_pointer_cast<WeaponNoAdsData>(engine::Resources::Load<NoAdsData>("N/Axe"));
    ASSERT_TRUE(axe);
    EXPECT_EQ(axe->id, "Axe");

    // Each entry pairs a bad record with the key its error must name. Resource type 5 and -1 are
    // both refused, a negative amount is refused, and a weapon reward without an id fails on the
    // absent key. PackData does not fit as a type at all, so no key is blamed and the expected one
    // is empty.
    const struct {
        const char* json;
        const char* key;
    } refused[] = {
        {R"({"$type": "CurrencyNoAdsData", "simpleResourceType": 5, "amount": 1})", "simpleResourceType"},
        {R"({"$type": "CurrencyNoAdsData", "simpleResourceType": -1})", "simpleResourceType"},
        {R"({"$type": "CurrencyNoAdsData", "amount": -3})", "amount"},
        {R"({"$type": "WeaponNoAdsData", "simpleResourceType": 2})", "id"},
        {R"({"$type": "PackData"})", ""},
    };
    int n = 0;
    for (const auto& c : refused) {
        SCOPED_TRACE(c.json);
        const std::string path = "N/Bad" + std::to_string(n++);
        Write(path, c.json);
        // The file and key of the error are inspected, so the exception is caught by hand. A load
        // that does not throw is recorded as a failure and the loop continues.
        try {
            engine::Resources::Load<NoAdsData>(path);
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentException& error) {
            // A substring is enough, since the reported name may hold more than the path passed to
            // Load.
            EXPECT_NE(error.File().find(path), std::string::npos) << error.File();
            EXPECT_EQ(error.Key(), c.key);
        }
    }
}

TEST(CharacterHealthConfigTest, HitPointsTakeTheLastEntryBeyondTheList) {
    // The level source is static, so the one set last would stay in force for later tests unless
    // it is emptied.
    struct Source {
        static void Reset() { CharacterDescriptions::CharacterHealthConfig::SetLevelSource({}); }
    };
    CharacterDescriptions::CharacterHealthConfig health;
    // Filled as content would.
    const engine::Json json = engine::Json::parse(R"({"hitPointsData": [100, 150, 200]})");
    engine::ContentReader reader("test", json);
    reader.Read(health);

    // The level is an index held within the list: 1 gives 150, 9 stops at the last entry, 200, and
    // -1 at the first, 100.
    const std::pair<int, int> cases[] = {{0, 100}, {1, 150}, {2, 200}, {9, 200}, {-1, 100}};
    for (const auto& [level, points] : cases) {
        // The init-capture copies the level, because C++17 does not let a lambda capture a
        // structured binding directly.
        CharacterDescriptions::CharacterHealthConfig::SetLevelSource([level = level] { return level; });
        EXPECT_EQ(health.HitPoints(), points) << "level " << level;
    }
    Source::Reset();
    // Without a source the first entry applies, as for level 0.
    EXPECT_EQ(health.HitPoints(), 100);
    // An empty list has no last entry to fall back on, so any level gives 0 instead of an
    // out-of-range read.
    EXPECT_EQ(CharacterDescriptions::CharacterHealthConfig().HitPointsAt(3), 0);
}

// The shipped content: the configs service template points at every record, and each loads.
TEST(ShippedConfigsTest, EveryConfigurationAssetOfTheServiceLoads) {
    // Clears what earlier tests loaded or registered, so that the template and its records come
    // from the shipped content.
    engine::Resources::UnloadAll();
    engine::Templates::ClearRegistrations();
    Content::ServicesContent::Register();
    Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
    engine::GameObject* root = engine::Templates::Load(Content::ServicesContent::ConfigsServiceTemplate);
    ASSERT_NE(root, nullptr);
    auto* component = root->GetComponent<Game::GameServices::ConfigServices::ConfigsService>();
    ASSERT_NE(component, nullptr);
    const auto& service = *component;
    // The getters return different pointer types, so each is reduced to a bool that one loop can
    // check.
    for (const auto& record :
         {service.ArenasDataContainer() != nullptr, service.TobbleRenderersLayersConfig() != nullptr,
          service.BundlesPreloaderConfig() != nullptr, service.AnimationCurveLibrary() != nullptr,
          service.UiContainerConfig() != nullptr, service.SpriteConfig() != nullptr,
          service.BankConfig() != nullptr, service.RouletteConfig() != nullptr, service.KoConfig() != nullptr,
          service.HealthBarConfig() != nullptr, service.OffersConfigsContainer() != nullptr,
          service.PurchasesConfig() != nullptr, service.SocialsPopupConfig() != nullptr,
          service.SavesRestoreIosConfig() != nullptr, service.SlotsRouletteConfig() != nullptr}) {
        EXPECT_TRUE(record);
    }

    auto weapons = service.WeaponsConfigsContainer();
    ASSERT_TRUE(weapons);
    for (const char* id : {"Finger", "Walls", "Pistol", "Bat", "Grenade", "Fuel Tank"}) {
        EXPECT_TRUE(weapons->TryGetConfig(id)) << id;
    }
    // Having a damage config is not enough here: the shipped "$type" must also produce the
    // finger's own class.
    EXPECT_TRUE(std::dynamic_pointer_cast<WeaponDescriptions::DamageConfigs::FingerWeaponDamageConfig>(
        weapons->GetConfig("Finger")->DamageConfig()));
    auto tank = std::dynamic_pointer_cast<WeaponDescriptions::DamageConfigs::FuelTankDamageConfig>(
        weapons->GetConfig("Fuel Tank")->DamageConfig());
    ASSERT_TRUE(tank);
    EXPECT_GT(tank->Health, 0);
    auto pistol = weapons->GetConfig("Pistol");
    EXPECT_TRUE(std::dynamic_pointer_cast<Game::Weapons::WeaponControllers::FirearmWeaponControllerSettings>(
        pistol->WeaponControllerSettings()));
    EXPECT_TRUE(pistol->SubWeaponConfigs()["Bullet"].Get());
    // One path, one object.
    EXPECT_EQ(pistol->SubWeaponConfigs()["Bullet"].Get(),
              engine::Resources::Load<WeaponConfig>("Configs/Weapons/PistolBullet"));

    auto character = service.CharacterConfigsContainer();
    ASSERT_TRUE(character);
    // The container can load while one of its references leads nowhere, so each reference is
    // resolved in turn.
    EXPECT_TRUE(character->TobbleAnimationsConfig().Get());
    EXPECT_TRUE(character->CharacterConfig().Get());
    EXPECT_TRUE(character->CharacterEconomicsConfig().Get());
    EXPECT_TRUE(character->PhysicsConfig().Get());
    EXPECT_TRUE(character->ScaleConfigsContainer().Get());
    EXPECT_TRUE(character->RespawnsConfig().Get());
    EXPECT_TRUE(character->SpeechContainerConfig().Get());
    EXPECT_TRUE(character->RenderersLayersConfig().Get());
    EXPECT_TRUE(character->BloodConfig().Get());
    EXPECT_TRUE(character->MoodConfig().Get());
    EXPECT_TRUE(character->TobblePuppetConfig().Get());
    EXPECT_TRUE(character->EffectsConfig().Get());
    ASSERT_TRUE(character->CharacterHealthConfig().Get());
    // HitPointsAt takes the level as an argument, so this check does not depend on the static
    // level source.
    EXPECT_GT(character->CharacterHealthConfig()->HitPointsAt(0), 0);

    auto notifications = service.NotificationsConfig();
    ASSERT_TRUE(notifications);
    ASSERT_EQ(notifications->DailyNotifications().size(), 1u);
    EXPECT_FALSE(notifications->TicketNotification().NotificationId.empty());

    // An unset reference gives nothing.
    EXPECT_EQ(Game::GameServices::ConfigServices::ConfigsService().KoConfig(), nullptr);
    // Registrations and assets are process-wide, so they are cleared again for the tests that
    // follow.
    engine::Templates::ClearRegistrations();
    engine::Resources::UnloadAll();
}

}  // namespace
