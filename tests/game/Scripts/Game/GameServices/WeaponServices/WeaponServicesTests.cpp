/*
 * Tests the shot counters that decide when a weapon must cool down, and the service that picks a
 * touch controller by the type of a weapon's settings. The fixture writes a small set of weapon
 * configs to a temporary folder and points the resources path at it, so both services read their
 * numbers and settings from those files. The counter tests compare runs of shot results; the
 * controller test compares a journal in which fake controllers note when they are initialised and
 * deinitialised.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/WeaponServices/WeaponCooldownManager.h"
#include "game/Scripts/Game/GameServices/WeaponServices/WeaponTouchService.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/MeleeWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/game/Scripts/Game/GameServices/BoutFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::GameServices::WeaponServices::CooldownResult;
using Game::GameServices::WeaponServices::WeaponCooldownManager;
using Game::GameServices::WeaponServices::WeaponTouchService;
using Game::Weapons::WeaponControllers::FirearmWeaponControllerSettings;
using Game::Weapons::WeaponControllers::MeleeWeaponControllerSettings;
using Game::Weapons::WeaponControllers::WeaponControllerSettings;

// A touch controller that writes down its life.
class Controller final : public Game::Weapons::WeaponControllers::IWeaponTouchController {
public:
    // Keeps a reference to the journal, not a copy, so the vector has to outlive the controller's
    // last call.
    Controller(std::string controllerName, std::vector<std::string>& journal)
        : name(std::move(controllerName)), log(journal) {}
    float GetActiveTime() const override { return 0.0f; }
    void Initialize(Game::Weapons::WeaponItem* item,
                    const std::shared_ptr<WeaponControllerSettings>&) override {
        log.push_back(name + " init " + item->Id());
    }
    void Deinitialize() override { log.push_back(name + " deinit"); }

private:
    std::string name;
    std::vector<std::string>& log;
};

// A weapon catalogue of its own in a temporary resources folder: "Rifle" (10 shots, bursts of 3),
// "Pair" (2 shots, no burst), "Multi" (multi firearm controller), "Club" (melee), "Bare" (nothing).
class WeaponServicesTest : public engine::testing::SceneFixture {
protected:
    // The resources path is set before anything reads a config. The container maps each weapon id
    // to a resource path without ".json". "Bare" is listed there but its config is empty, which
    // differs from an id that is not listed at all.
    void SetUp() override {
        SceneFixture::SetUp();
        root = temp.Path();
        engine::ApplicationPaths::SetResourcesPath(root.string());
        Write(
            "Configs/Weapons/Rifle",
            R"({"durabilityConfig": {"$type": "FirearmDurabilityConfig", "shotsInCharge": 10, "shotsInBurst": 3},
                  "weaponControllerSettings": {"$type": "FirearmWeaponControllerSettings", "isMulti": false}})");
        Write(
            "Configs/Weapons/Pair",
            R"({"durabilityConfig": {"$type": "FirearmDurabilityConfig", "shotsInCharge": 2, "shotsInBurst": 0}})");
        Write(
            "Configs/Weapons/Multi",
            R"({"weaponControllerSettings": {"$type": "FirearmWeaponControllerSettings", "isMulti": true}})");
        Write("Configs/Weapons/Club",
              R"({"weaponControllerSettings": {"$type": "MeleeWeaponControllerSettings"}})");
        Write("Configs/Weapons/Bare", R"({})");
        Write("Configs/Weapons/WeaponsConfigsContainer",
              R"({"weaponConfigs": {"list": [{"key": "Guns", "value":
              {"list": [{"key": "Rifle", "value": "Configs/Weapons/Rifle"}, {"key": "Pair", "value": "Configs/Weapons/Pair"},
                        {"key": "Multi", "value": "Configs/Weapons/Multi"}, {"key": "Club", "value": "Configs/Weapons/Club"},
                        {"key": "Bare", "value": "Configs/Weapons/Bare"}]}}]}})");
        Basement::GameState::Forget();
        // The configs name their classes in "$type", so the record types are registered before a
        // test loads one.
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        Modules::General::Services::CreateServiceSingleton<
            Game::GameServices::ConfigServices::IConfigsService, BoutTests::Configs>(
            std::make_shared<BoutTests::Configs>());
    }
    // Controller factories are registered through a static call and hold a reference to a journal
    // local to the test body, so they must not be used once that body has ended. Cached configs
    // and the resources path also point at this test's folder, so both are reset before the scene
    // is torn down.
    void TearDown() override {
        WeaponTouchService::ClearControllersForTests();
        Basement::GameState::Forget();
        engine::Resources::UnloadAll();
        engine::ApplicationPaths::ResetToDefaults();
        SceneFixture::TearDown();
    }
    // Takes the path as the container writes it, adds ".json" and creates the folders on the way.
    void Write(const std::string& path, const std::string& json) {
        const auto file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        engine::File::WriteAllText(file.string(), json);
    }
    // The returned pointer is to a component of a newly created scene object, so the caller must
    // not delete it. The id has to be in the container for the item to get its config.
    Game::Weapons::WeaponItem* Item(const std::string& id) {
        auto* item = Create(id)->AddComponent<Game::Weapons::WeaponItem>();
        item->Initialize(id, BoutTests::Configs().WeaponsConfigsContainer()->GetConfig(id));
        return item;
    }
    TobbleTestSupport::TempFolder temp{"tobble-weapons"};

    std::filesystem::path root;
};

// Fires shots one after another and keeps the results in order. The counters live in the manager,
// so a second call goes on where the first stopped.
std::vector<CooldownResult> Shots(WeaponCooldownManager& manager, const std::string& id, int index,
                                  int count) {
    std::vector<CooldownResult> results;
    for (int i = 0; i < count; ++i) {
        results.push_back(manager.DecrementShot(id, index));
    }
    return results;
}

TEST_F(WeaponServicesTest, ShotCountersReportBurstsAndTheEmptyingShot) {
    WeaponCooldownManager manager;
    manager.InitializeService(Modules::General::Services::Container(), {}, {});
    // For Rifle, shots 3, 6 and 9 end a burst and shot 10 ends the charge. Shot 10 had already
    // opened a new burst, so if only the charge were refilled the next B would come at shot 12; it
    // comes at 13, which shows that the burst restarts too. For Pair the second shot ends burst
    // and charge together, and the charge is what gets reported.
    constexpr auto N = CooldownResult::Normal;
    constexpr auto B = CooldownResult::BurstCooldown;
    constexpr auto C = CooldownResult::ChargeEnded;
    // 10 shots in bursts of 3: the tenth ends the charge, then everything starts full again.
    EXPECT_EQ(Shots(manager, "Rifle", -1, 13),
              (std::vector<CooldownResult>{N, N, B, N, N, B, N, N, B, C, N, N, B}));
    // 2 shots without a burst size: the burst is the charge.
    EXPECT_EQ(Shots(manager, "Pair", -1, 3), (std::vector<CooldownResult>{N, C, N}));
    // Items 0 and 1 of one weapon count apart; Reset forgets every counter.
    manager.Reset();
    EXPECT_EQ(Shots(manager, "Rifle", 0, 2), (std::vector<CooldownResult>{N, N}));
    EXPECT_EQ(Shots(manager, "Rifle", 1, 1), (std::vector<CooldownResult>{N}));
    // Item 0 had fired two shots, so this is the third of its burst; the shot of item 1 in between
    // did not count towards it.
    EXPECT_EQ(Shots(manager, "Rifle", 0, 1), (std::vector<CooldownResult>{B}));
    // Item 1 has one shot in its burst. Without this reset the next three shots would give N, B,
    // N; with it the burst takes three again.
    manager.ResetBurstShots("Rifle", 1);
    EXPECT_EQ(Shots(manager, "Rifle", 1, 3), (std::vector<CooldownResult>{N, N, B}));
    manager.Reset();
    EXPECT_EQ(Shots(manager, "Rifle", 0, 3), (std::vector<CooldownResult>{N, N, B}));
    // The index is appended to the id, and -1 stands for no index, so shots counted without an
    // item number have a key of their own.
    EXPECT_EQ(WeaponCooldownManager::Key("Rifle", 1), "Rifle1");
    EXPECT_EQ(WeaponCooldownManager::Key("Rifle", -1), "Rifle");
}

TEST_F(WeaponServicesTest, AWeaponWithoutConfigOrDurabilityIsAnInvalidOperationNamingIt) {
    WeaponCooldownManager manager;
    // "Nowhere" has no entry in the container, while "Bare" has a config without a durability
    // part. Both must end in the same exception type.
    for (const std::string id : {"Nowhere", "Bare"}) {
        try {
            manager.DecrementShot(id, -1);
            // Reached only if no exception came. FAIL returns from the test instead of throwing,
            // so the catch below cannot swallow it.
            FAIL() << id << " counted a shot";
        } catch (const engine::InvalidOperationException& error) {
            EXPECT_NE(std::string(error.what()).find(id), std::string::npos) << error.what();
        }
    }
}

TEST_F(WeaponServicesTest, TheSettingsTypePicksTheControllerAndThePreviousOneIsDeinitialisedFirst) {
    std::vector<std::string> journal;
    WeaponTouchService::RegisterController<FirearmWeaponControllerSettings>(
        [&journal](const WeaponControllerSettings& settings) {
            // The cast relies on the factory being called only with the settings type it was
            // registered for. Rifle and Multi share that type, so the isMulti flag alone tells
            // them apart.
            const bool multi = static_cast<const FirearmWeaponControllerSettings&>(settings).IsMulti();
            return std::make_shared<Controller>(multi ? "multi" : "single", journal);
        });
    WeaponTouchService::RegisterController<MeleeWeaponControllerSettings>(
        [&journal](const WeaponControllerSettings&) {
            return std::make_shared<Controller>("melee", journal);
        });
    // One service takes all the weapons in turn, because the journal must show each old controller
    // deinitialised before the next one is initialised.
    WeaponTouchService service;
    service.OnWeaponCreated(Item("Rifle"));
    service.OnWeaponCreated(Item("Multi"));
    service.OnWeaponCreated(Item("Club"));
    EXPECT_EQ(journal, (std::vector<std::string>{"single init Rifle", "single deinit", "multi init Multi",
                                                 "multi deinit", "melee init Club"}));
    // A weapon without settings: the error names it and the current controller stays selected.
    auto* current = service.SelectedTouchController();
    try {
        service.OnWeaponCreated(Item("Bare"));
        FAIL() << "a weapon without controller settings got a controller";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "not implemented type for controller settings Bare");
    }
    // Comparing pointers shows that the same controller object stayed, not a new one of the same
    // kind.
    EXPECT_EQ(service.SelectedTouchController(), current);
    // Destroying the weapon deinitialises the melee controller and clears the selection, which
    // also shows that the failed call for "Bare" had left it in use.
    service.OnWeaponDestroyed();
    EXPECT_EQ(service.SelectedTouchController(), nullptr);
    EXPECT_EQ(journal.back(), "melee deinit");
}

}  // namespace
