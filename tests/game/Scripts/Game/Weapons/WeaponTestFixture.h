#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventDispatcher/EventDispatcher.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveLibrary.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleFingerWeapon.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "tests/game/Scripts/Utils/Futures/AnimationFixture.h"
#include "tests/support/NoConfigs.h"
#include "tests/support/TempFolder.h"

namespace WeaponTests {

// What the test weapons and the switcher did, in order.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A weapon item that writes its life cycle to the log.
class TestWeapon final : public engine::ComponentT<TestWeapon, Game::Weapons::WeaponItem> {
public:
    void Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) override {
        WeaponItem::Initialize(weaponId, config);
        Log().push_back("Init(" + weaponId + ")");
    }
    void Deinitialize() override {
        Log().push_back("Deinit(" + Id() + ")");
        WeaponItem::Deinitialize();
    }
};

// The switcher with the player's data and the arena played by the test.
class TestSwitcher final : public Game::Weapons::WeaponSwitch::WeaponSwitcher {
public:
    std::set<std::string> owned;
    std::deque<std::string> trialIds;
    engine::Ref<engine::Transform> trashBin;

protected:
    bool IsWeaponBought(const std::string& id) override { return owned.count(id) != 0; }
    std::string FindRandomTryForFreeWeaponId() override {
        if (trialIds.empty()) {
            return std::string();
        }
        std::string next = trialIds.front();
        trialIds.pop_front();
        Log().push_back("Trial(" + next + ")");
        return next;
    }
    void MarkWeaponActivated(const std::string& id) override { Log().push_back("Activated(" + id + ")"); }
    engine::Transform* TrashBinTarget() const override { return trashBin.Get(); }
};

// The configuration records the weapons read; every other record is null.
class TestConfigs final : public TobbleTestSupport::NoConfigs {
public:
    using Weapons = Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponsConfigsContainer;
    using Library = Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary;
    using Characters = Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer;

    std::shared_ptr<Weapons> weapons;
    std::shared_ptr<Library> library;
    std::shared_ptr<Characters> characters;

    std::shared_ptr<Weapons> WeaponsConfigsContainer() const override { return weapons; }
    std::shared_ptr<Library> AnimationCurveLibrary() const override { return library; }
    std::shared_ptr<Characters> CharacterConfigsContainer() const override { return characters; }
};

// A headless scene with the game's loops, a resources folder of its own holding the test weapons'
// records, the test templates, the configuration service and a running switcher.
class WeaponTest : public TobbleTests::AnimationTest {
protected:
    using WeaponItem = Game::Weapons::WeaponItem;

    void SetUp() override {
        AnimationTest::SetUp();
        Log().clear();
        configs = std::make_shared<TestConfigs>();
        switcher = std::make_shared<TestSwitcher>();
        engine::LayerMask::SetLayerName(15, "IgnoreGameplayObjects");
        root = temp.Path();
        engine::ApplicationPaths::SetResourcesPath(root.string());
        engine::Resources::UnloadAll();
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        if (!engine::Resources::HasLoader<engine::GameObject>()) {
            engine::Resources::RegisterLoader<engine::GameObject>(
                [](const std::string& path) -> std::shared_ptr<engine::GameObject> {
                    engine::GameObject* made = engine::Templates::Load(path);
                    return made != nullptr
                               ? std::shared_ptr<engine::GameObject>(made, [](engine::GameObject*) {})
                               : nullptr;
                },
                false);
        }
        RegisterTemplates();
        WriteRecords();

        configs->weapons = engine::Resources::Load<TestConfigs::Weapons>("W/Container");
        configs->library = ReadLibrary();
        Modules::General::Services::CreateServiceSingleton<
            Game::GameServices::ConfigServices::IConfigsService, TestConfigs>(configs);
        Modules::General::Services::CreateServiceSingleton<Game::Weapons::WeaponSwitch::WeaponSwitcher,
                                                           TestSwitcher>(switcher);
        switcher->trashBin = &Create("TrashBin")->GetTransform();
        switcher->trashBin->SetPosition(engine::Vector3(10.0f, 5.0f, 0.0f));
        Modules::General::Ioc::ServiceContainer container;
        switcher->InitializeService(container, {}, {});
        Listen();
    }
    void TearDown() override {
        Basement::GameState::Forget();
        ResetScene();
        engine::Templates::UnloadAll();
        engine::Resources::UnloadAll();
        engine::ApplicationPaths::ResetToDefaults();
        engine::LayerMask::ResetLayerNames();
        AnimationTest::TearDown();
    }

    static void RegisterTemplates() {
        for (const char* name : {"Gun", "Kept", "Clean", "Trial", "Other"}) {
            engine::Templates::Register(std::string("T/") + name,
                                        [](engine::GameObject& made) { made.AddComponent<TestWeapon>(); });
        }
        engine::Templates::Register("T/NoItem", [](engine::GameObject&) {});
    }
    void Write(const std::string& path, const std::string& json) {
        const auto file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    void WriteRecords() {
        Write("W/Finger", R"({"destroyOnWeaponSwitch": false, "destroyOnTobbleKill": false})");
        Write("W/Gun", R"({"weaponTemplate": "T/Gun"})");
        Write("W/Other", R"({"weaponTemplate": "T/Other"})");
        Write("W/Kept", R"({"weaponTemplate": "T/Kept", "destroyOnWeaponSwitch": false})");
        Write("W/Clean", R"({"weaponTemplate": "T/Clean", "destroyTrashBinElementsBeforeSpawn": true})");
        Write("W/Trial", R"({"weaponTemplate": "T/Trial"})");
        Write("W/NoItem", R"({"weaponTemplate": "T/NoItem"})");
        Write("W/Container", R"({"weaponConfigs": {"list": [{"key": "All", "value": {"list": [
            {"key": "Finger", "value": "W/Finger"}, {"key": "Gun", "value": "W/Gun"},
            {"key": "Other", "value": "W/Other"}, {"key": "Kept", "value": "W/Kept"},
            {"key": "Clean", "value": "W/Clean"}, {"key": "Trial", "value": "W/Trial"},
            {"key": "NoItem", "value": "W/NoItem"}]}}]}})");
    }
    // Two straight 0.5 s flights (the inverted one with y falling first).
    static std::shared_ptr<TestConfigs::Library> ReadLibrary() {
        const auto json = engine::ContentReader::Parse(R"({"settings": {"list": [
            {"key": 2, "value": {"transformDuration": 0.5}},
            {"key": 3, "value": {"transformDuration": 0.5, "isUniformTransform": false,
             "positionYCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}]}}}]}})",
                                                       "library");
        auto library = std::make_shared<TestConfigs::Library>();
        engine::ContentReader reader("library", json);
        reader.Read(*library);
        return library;
    }

    void Listen() {
        using engine::GameObject;
        switcher->OnWeaponSwitch().Add([](GameObject* previous, const GameObject* weaponTemplate) {
            Log().push_back("Switch(" + (previous ? previous->Name() : std::string("-")) + "," +
                            (weaponTemplate ? weaponTemplate->Name() : std::string("-")) + ")");
        });
        switcher->OnNewWeaponSelected().Add([] { Log().push_back("NewSelected"); });
        switcher->OnWeaponSwitched().Add([] { Log().push_back("Switched"); });
        switcher->OnDestroyWeapon().Add([] { Log().push_back("Destroy"); });
        switcher->OnCreateWeapon().Add(
            [](WeaponItem* item) { Log().push_back("Create(" + item->Id() + ")"); });
        switcher->OnCreateFinger().Add(
            [](Game::TobbleModule::TobbleFingerWeapon*) { Log().push_back("Finger"); });
    }

public:
    // The log since the last call.
    static std::vector<std::string> Take() {
        auto taken = Log();
        Log().clear();
        return taken;
    }
    std::string ActiveId() const {
        WeaponItem* active = switcher->ActiveWeapon();
        return active ? active->Id() : std::string("-");
    }
    TobbleTestSupport::TempFolder temp{"tobble-weapon-tests"};

    std::filesystem::path root;
    std::shared_ptr<TestConfigs> configs = std::make_shared<TestConfigs>();
    std::shared_ptr<TestSwitcher> switcher = std::make_shared<TestSwitcher>();
};

}  // namespace WeaponTests
