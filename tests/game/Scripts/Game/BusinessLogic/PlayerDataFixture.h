/*
 * Gives each player data test its own small world on disk: configuration records as JSON in a
 * temporary resources folder, and the player's save file in a separate data folder. SetUp writes a
 * default set of records and installs services that load them from there. A test may then
 * overwrite records or write a player file before Start builds the context; Update pushes changes
 * out to the file, and Quit ends the launch so that Start can begin another. A record changed
 * after it was loaded takes effect once the engine's resources have been unloaded.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/ScopedFakeClock.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/PurchasesConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "tests/game/Scripts/Game/GameServices/SharedStandIns.h"
#include "tests/support/NoConfigs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiFixtureServices.h"

namespace PlayerDataTests {

namespace D = Game::BusinessLogic::Descriptions;

// The configuration records the player models read, loaded from a temporary resources folder.
class Configs final : public TobbleTestSupport::NoConfigs {
public:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return engine::Resources::Load<T>(path);
    }
    // The record when a test wrote it, else none.
    template <class T>
    static std::shared_ptr<T> LoadWritten(const std::string& path) {
        // Builds the file name the same way as WriteResource, so a path written there is found
        // here. Checking first turns an absent record into null instead of a load of a missing
        // file.
        const auto file = std::filesystem::path(engine::ApplicationPaths::ResourcesPath()) / (path + ".json");
        return std::filesystem::exists(file) ? Load<T>(path) : nullptr;
    }
    std::shared_ptr<D::WeaponDescriptions::WeaponsConfigsContainer> WeaponsConfigsContainer() const override {
        return Load<D::WeaponDescriptions::WeaponsConfigsContainer>("Configs/Weapons");
    }
    // SetUp writes no roulette or purchases record, so these two are null unless a test supplies
    // one. The weapons, offers and slots are loaded unconditionally and must exist.
    std::shared_ptr<D::RouletteConfig> RouletteConfig() const override {
        return LoadWritten<D::RouletteConfig>("Configs/Roulette");
    }
    std::shared_ptr<D::OffersConfigsContainer> OffersConfigsContainer() const override {
        return Load<D::OffersConfigsContainer>("Configs/Offers");
    }
    std::shared_ptr<D::PurchasesConfig> PurchasesConfig() const override {
        return LoadWritten<D::PurchasesConfig>("Configs/Purchases");
    }
    std::shared_ptr<D::SlotsRouletteConfig> SlotsRouletteConfig() const override {
        return Load<D::SlotsRouletteConfig>("Configs/Slots");
    }
};

// One configured weapon: category, id, route (-1: no requirement record) and cost.
struct WeaponRow {
    std::string category;
    std::string id;
    // Written out as the "type" of the weapon's requirement; a negative value leaves the
    // requirement out.
    int type;
    // What it counts depends on the route: 5 coins for "Axe", 10 fragments for "Frag", a reward
    // day to be passed for "Daily".
    int cost;
};

// Rows of one category must stay next to each other, because WriteWeapons opens a new category
// whenever the name changes. Tests compare against exact sets of these ids, so a new row can
// change their expected results.
inline std::vector<WeaponRow> SmallCatalogue() {
    return {{"Melee", "Axe", 0, 5},   {"Melee", "Gem", 1, 3},   {"Melee", "Frag", 5, 10},
            {"Melee", "Daily", 6, 3}, {"Guns", "Prem", 8, 0},   {"Guns", "Try", 7, 0},
            {"Guns", "Insta", 3, 0},  {"Guns", "Ad", 2, 2},     {"Guns", "Slot1", 11, 0},
            {"Guns", "Free1", 9, 0},  {"Guns", "NoReq", -1, 0}, {"Guns", "Walls", 0, 100}};
}

// A temporary persistent folder and resources folder, the configuration stand-in, a device clock at
// a fixed date and fresh loops; Start builds a player context as the start-up queue does.
class PlayerDataTest : public ::testing::Test {
protected:
    using Loops = Basement::ZuvekFramework::AppEngine::Loops;
    using EngineLoopManager = Basement::ZuvekFramework::AppEngine::EngineLoopManager;
    using Context = Game::BusinessLogic::Base::PlayerContextService;
    using Standard = TobbleTestSupport::UiFixtureServices;

    void SetUp() override {
        root = temp.Path();
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "res" / "Configs");
        // The paths are set before anything is written or loaded, so that no test touches the real
        // player data or resources.
        engine::ApplicationPaths::SetPersistentDataPath((root / "data").string());
        engine::ApplicationPaths::SetResourcesPath((root / "res").string());
        engine::ContentTypes::RegisterAsset<D::OffersConfigsContainer>();
        engine::ContentTypes::RegisterAsset<D::SlotsRouletteConfig>();
        engine::ContentTypes::RegisterAsset<D::RouletteConfig>();
        engine::ContentTypes::RegisterAsset<D::PurchasesConfig>();
        // A complete default set, so a test can call Start with no preparation. Tests that need
        // other records overwrite these files.
        WriteWeapons(SmallCatalogue());
        WriteResource("Configs/Offers", OffersJson());
        WriteResource("Configs/Slots", SlotsJson());
        // Clears what an earlier test may have left in the game state and the loaded resources. It
        // precedes InstallRecords, since forgetting the state afterwards would undo the
        // installation.
        Reset();
        Loops::Init();
        InstallRecords();
    }

    void TearDown() override {
        // There is no context if the test did not call Start or has already quit. Saving is
        // stopped before the context is released, while the temporary folder still exists.
        if (context) {
            context->StopSaving();
        }
        context.reset();
        Reset();
        // The temporary folder goes away with the fixture, so the paths must not keep pointing
        // into it.
        engine::ApplicationPaths::ResetToDefaults();
    }

    static void Reset() {
        Basement::GameState::Forget();
        engine::Resources::UnloadAll();
    }

    // The records from the temporary resources folder and the device's clock, as the services.
    static void InstallRecords() {
        Standard::InstallRecords(std::make_shared<Configs>(), Standard::DeviceClock());
    }

    // Three offers in this order, which tests rely on when they count cells. The reward of 10 for
    // "Frag" is what carries 95 percent past 100 in the percent weapon test.
    static engine::Json OffersJson() {
        return engine::Json::parse(R"({"OfferConfigs": {"list": [
            {"key": 1, "value": {"$type": "FreeTicketOfferConfig", "Cooldowns": [60], "CellShowingTimes": [0, 30]}},
            {"key": 4, "value": {"$type": "DailyRewardOfferConfig", "Cooldowns": [60],
                                 "DailyRewardCycledDataList": [{"$type": "CurrencyDailyRewardData", "amount": 5}]}},
            {"key": 16, "value": {"$type": "GetPercentWeaponOfferConfig",
                                  "weaponInfos": {"list": [{"key": "Frag", "value": {"PercentsReward": 10}},
                                                           {"key": "Axe", "value": {"PercentsReward": 25}}]}}}]}})");
    }
    // Two cards are the smallest collection the record check accepts, and "Slot1" needs one
    // because it is the catalogue's slot-machine weapon.
    static engine::Json SlotsJson() {
        return engine::Json::parse(R"({"startSpinsCount": 2, "cardsCollections": {"list": [
            {"key": "Slot1", "value": {"cardDatas": {"list": [{"key": "c1", "value": {"Name": "One"}},
                                                              {"key": "c2", "value": {"Name": "Two"}}]}}}]}})");
    }

    void WriteResource(const std::string& path, const engine::Json& json) {
        const auto file = root / "res" / (path + ".json");
        // A path may name a subfolder that SetUp did not create, such as "Configs/Weapon".
        std::filesystem::create_directories(file.parent_path());
        engine::File::WriteAllText(file.string(), json.dump());
    }

    // Produces two levels of files: one per weapon, and a container that lists ids with the paths
    // of those files, grouped by category. SmallCatalogue gives two groups, "Melee" with 4 weapons
    // and "Guns" with 8.
    void WriteWeapons(const std::vector<WeaponRow>& rows) {
        engine::Json categories = engine::Json::array();
        std::string current;
        for (const auto& row : rows) {
            // The empty check covers the first row, even if its category were an empty text equal
            // to the initial value of current.
            if (categories.empty() || current != row.category) {
                categories.push_back({{"key", row.category}, {"value", {{"list", engine::Json::array()}}}});
                current = row.category;
            }
            const std::string path = "Configs/Weapon/" + row.id;
            categories.back()["value"]["list"].push_back({{"key", row.id}, {"value", path}});
            engine::Json weapon = engine::Json::object();
            // Zero is a real route, so the test is for negative numbers. "NoReq" with -1 is
            // written as an empty object.
            if (row.type >= 0) {
                weapon["gettingRequirementConfig"] = {{"type", row.type}, {"cost", row.cost}};
            }
            WriteResource(path, weapon);
        }
        WriteResource("Configs/Weapons", {{"weaponConfigs", {{"list", categories}}}});
    }

    std::string PlayerPath() const { return (root / "data" / "Player.json").string(); }
    std::string ReadPlayer() const { return engine::File::ReadAllText(PlayerPath()); }
    // Takes plain text, not a Json value, so a test controls the exact content of the file. Call
    // it while no context is running.
    void WritePlayer(const std::string& text) const { engine::File::WriteAllText(PlayerPath(), text); }
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root / "data")) {
            names.push_back(entry.path().filename().string());
        }
        // The directory iterator returns entries in no specified order; sorting lets tests compare
        // the list directly.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The start-up queue's part: build, register at the completion callback, make the save manager.
    std::shared_ptr<Context> Start(bool initializeCollections = true) {
        // Kept in the fixture so that Update, Quit and TearDown can reach it. A context that is
        // still running should be ended with Quit first, since assigning a new one does not stop
        // its saving.
        context = TestSupport::StartPlayerContext(initializeCollections);
        return context;
    }
    // One UPDATE pass, then waits for the passes it queued.
    void Update() {
        // Requires a started context. After the wait the save file can be read without racing the
        // queued work.
        EngineLoopManager::Execute(Loops::UPDATE);
        context->DrainSaves();
    }
    // Ends the run as quitting does, and forgets the services (the next Start is a new launch).
    void Quit() {
        // The order matters: saving stops first, then the context goes, then the services it used.
        // The records and loops are set up afresh so that Start finds what it would find after
        // SetUp.
        if (context) {
            context->StopSaving();
        }
        context.reset();
        Standard::Forget();
        InstallRecords();
        EngineLoopManager::Reset();
        Loops::Reset();
        Loops::Init();
    }

    // Members are destroyed in reverse order, so the clock and the temporary folder outlive the
    // context declared below them. The time stays at this moment until a test steps it.
    engine::ScopedFakeClock clock{engine::DateTime(2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc)};
    TobbleTestSupport::TempFolder temp{"tobble-player"};
    std::filesystem::path root;
    std::shared_ptr<Context> context;
};

}  // namespace PlayerDataTests

ENGINE_REGISTER_TYPE(PlayerDataTests::Configs, "PlayerDataTests", "Configs",
                     Game::GameServices::ConfigServices::IConfigsService);
