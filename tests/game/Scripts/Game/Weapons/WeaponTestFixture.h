/*
 * Builds the world that the weapon tests share: a scene, weapon records and templates, services,
 * player data and a running switcher. SetUp writes the records to a temporary folder, loads them,
 * registers the services, starts the player context and the switcher, and subscribes to the events
 * last. From then on the listeners and the test weapons append to one shared log, which a test
 * drains with Take and compares. The order in SetUp matters, because later steps read what earlier
 * ones wrote or registered. TearDown undoes the process-wide settings, so the pair can run
 * repeatedly on one instance.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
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
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapons.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveLibrary.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleFingerWeapon.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "tests/game/Scripts/Futures/AnimationFixture.h"
#include "tests/game/Scripts/Game/GameServices/SharedStandIns.h"
#include "tests/support/NoConfigs.h"
#include "tests/support/TempFolder.h"

namespace WeaponTests {

// What the test weapons and the switcher did, in order.
inline std::vector<std::string>& Log() {
    // A static inside an inline function is one object for the whole program, so the test sources
    // that include this header write to the same log. It outlives a test, hence the clear in
    // SetUp.
    static std::vector<std::string> log;
    return log;
}

// A weapon item that writes its life cycle to the log.
class TestWeapon final : public engine::ComponentT<TestWeapon, Game::Weapons::WeaponItem> {
public:
    // Logged after the base class has run, so an Init entry means that the initialisation did not
    // throw.
    void Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) override {
        WeaponItem::Initialize(weaponId, config);
        Log().push_back("Init(" + weaponId + ")");
    }
    // Logged before the base class runs, so the id is read while the item is still initialised.
    void Deinitialize() override {
        Log().push_back("Deinit(" + Id() + ")");
        WeaponItem::Deinitialize();
    }
};

using Switcher = Game::Weapons::WeaponSwitch::WeaponSwitcher;

// The arena's trash bin, the one neighbour of the switcher that the test plays.
class TestArenas final : public Game::GameServices::ArenasServices::IArenasService {
public:
    int CurrentArenaId() const override { return 0; }
    // Gives null once the reference is set to null, which a test does to make the switcher clear
    // without a flight.
    engine::Transform* TrashBinTargetTransform() const override { return trashBin.Get(); }
    engine::Ref<engine::Transform> trashBin;
};

// The configuration records the weapons read; every other record is null.
class TestConfigs final : public TobbleTestSupport::NoConfigs {
public:
    using Weapons = Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponsConfigsContainer;
    using Library = Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary;
    using Characters = Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer;

    std::shared_ptr<Weapons> weapons;
    std::shared_ptr<Library> library;
    // Stays null unless a test loads it, as the blood screen test does.
    std::shared_ptr<Characters> characters;

    std::shared_ptr<Weapons> WeaponsConfigsContainer() const override { return weapons; }
    std::shared_ptr<Library> AnimationCurveLibrary() const override { return library; }
    std::shared_ptr<Characters> CharacterConfigsContainer() const override { return characters; }
};

// A headless scene with the game's loops, a resources folder of its own holding the test weapons'
// records, the test templates, the configuration service, the player data over those records (in
// a data folder of its own; "Trial" is the one weapon with an unlock route, so it is the only
// try-for-free candidate until owned) and a running switcher.
class WeaponTest : public TobbleTests::AnimationTest {
protected:
    using WeaponItem = Game::Weapons::WeaponItem;

    void SetUp() override {
        AnimationTest::SetUp();
        // Drops what an earlier test or scenario left in the shared log.
        Log().clear();
        // The members already have initial values, but SetUp can run several times on one
        // instance, and each run must start with new objects.
        configs = std::make_shared<TestConfigs>();
        switcher = std::make_shared<Switcher>();
        arenas = std::make_shared<TestArenas>();
        engine::LayerMask::SetLayerName(15, "IgnoreGameplayObjects");
        root = temp.Path();
        std::filesystem::create_directories(root / "data");
        engine::ApplicationPaths::SetResourcesPath(root.string());
        engine::ApplicationPaths::SetPersistentDataPath((root / "data").string());
        // Drops records cached under an earlier resources path, so the loads below read the files
        // written here.
        engine::Resources::UnloadAll();
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        // Loaders are registered for the process and may be there from an earlier test, so a
        // second registration is skipped.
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

        // Has to follow WriteRecords, since it reads the container file written there.
        configs->weapons = engine::Resources::Load<TestConfigs::Weapons>("W/Container");
        configs->library = ReadLibrary();
        Modules::General::Services::CreateServiceSingleton<
            Game::GameServices::ConfigServices::IConfigsService, TestConfigs>(configs);
        Modules::General::Services::CreateServiceSingleton<Game::GameServices::ArenasServices::IArenasService,
                                                           TestArenas>(arenas);
        Modules::General::Services::CreateServiceSingleton<Switcher, Switcher>(switcher);
        context = TestSupport::StartPlayerContext();
        // The flights end here, at (10, 5). The element tests count on these numbers: an element
        // starting at x 0 is at x 5 halfway.
        arenas->trashBin = &Create("TrashBin")->GetTransform();
        arenas->trashBin->SetPosition(engine::Vector3(10.0f, 5.0f, 0.0f));
        Modules::General::Ioc::ServiceContainer container;
        // Runs with the services and the player context in place.
        switcher->InitializeService(container, {}, {});
        // Comes last: it subscribes through the player context, and events raised while the
        // switcher starts stay out of the log.
        Listen();
    }
    void TearDown() override {
        // The context is null before the first SetUp and after a TearDown, so the call is skipped
        // then. Saving is stopped first, before the context is let go.
        if (context) {
            context->StopSaving();
            context.reset();
        }
        Basement::GameState::Forget();
        // The scene goes before the templates and resources that its objects were made from.
        ResetScene();
        engine::Templates::UnloadAll();
        engine::Resources::UnloadAll();
        // Paths and layer names are settings of the whole process; left as they are, they would
        // reach into the next test.
        engine::ApplicationPaths::ResetToDefaults();
        engine::LayerMask::ResetLayerNames();
        AnimationTest::TearDown();
    }

    // Each weapon template carries a TestWeapon. NoItem is registered without one, so that the
    // switcher can fail after it has made the copy.
    static void RegisterTemplates() {
        for (const char* name : {"Gun", "Kept", "Clean", "Trial", "Other"}) {
            engine::Templates::Register(std::string("T/") + name,
                                        [](engine::GameObject& made) { made.AddComponent<TestWeapon>(); });
        }
        engine::Templates::Register("T/NoItem", [](engine::GameObject&) {});
    }
    // Turns a resource path into a file below the root: "W/Gun" becomes W/Gun.json, with its
    // folder made when needed. The stream is a temporary and closes at the end of the statement,
    // so the file is complete before a load can read it.
    void Write(const std::string& path, const std::string& json) {
        const auto file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    // Each record differs in the one trait its tests need. Kept stays in the scene when switched
    // away, Clean clears the elements before it is made, and Gun and Other use the defaults.
    // Finger has no template, and a switch to it logs "-" in the template's place.
    void WriteRecords() {
        Write("W/Finger", R"({"destroyOnWeaponSwitch": false, "destroyOnTobbleKill": false})");
        Write("W/Gun", R"({"weaponTemplate": "T/Gun"})");
        Write("W/Other", R"({"weaponTemplate": "T/Other"})");
        Write("W/Kept", R"({"weaponTemplate": "T/Kept", "destroyOnWeaponSwitch": false})");
        Write("W/Clean", R"({"weaponTemplate": "T/Clean", "destroyTrashBinElementsBeforeSpawn": true})");
        Write("W/Trial",
              R"({"weaponTemplate": "T/Trial", "gettingRequirementConfig": {"type": 0, "cost": 5}})");
        Write("W/NoItem", R"({"weaponTemplate": "T/NoItem"})");
        // Maps the ids to the record paths. An id that is not in this list, such as "Nope", makes
        // ActivateWeapon throw.
        Write("W/Container", R"({"weaponConfigs": {"list": [{"key": "All", "value": {"list": [
            {"key": "Finger", "value": "W/Finger"}, {"key": "Gun", "value": "W/Gun"},
            {"key": "Other", "value": "W/Other"}, {"key": "Kept", "value": "W/Kept"},
            {"key": "Clean", "value": "W/Clean"}, {"key": "Trial", "value": "W/Trial"},
            {"key": "NoItem", "value": "W/NoItem"}]}}]}})");
    }
    // Two straight 0.5 s flights (the inverted one with y falling first).
    static std::shared_ptr<TestConfigs::Library> ReadLibrary() {
        // The inverted set gives y a curve of its own. A start tangent of 2, against 1 for a
        // straight line, puts y ahead of x early in the flight, and the flight test measures that
        // lead at half time.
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
        using Activated = Game::BusinessLogic::Models::ActivatedWeaponCategories::WeaponActivatedMessage;
        // Each weapon's model has its own message: the one published names the weapon marked.
        activations =
            context->MessageBus().Subscribe<Activated>([this](const std::shared_ptr<Activated>& message) {
                // The message itself carries no id here, so the weapon is found by comparing
                // pointers: the one whose own message object was published is the one logged.
                for (const auto& [id, weapon] : *Activations()) {
                    if (weapon->Categories()->activatedMessage == message) {
                        Log().push_back("Activated(" + id + ")");
                    }
                }
            });
        // Null on either side is written as "-". The previous object is a copy and the new one a
        // template, so a change from Gun to Other reads "Switch(Gun(Clone),Other)".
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
        // Copied before the clear, so the caller's list is independent of later events.
        auto taken = Log();
        Log().clear();
        return taken;
    }
    // The player's record of the weapons ever selected.
    std::shared_ptr<Game::BusinessLogic::Models::ActivatedWeapons> Activations() const {
        return context->GetChild<Game::BusinessLogic::Models::ActivatedWeapons>("ActivatedWeapons");
    }
    // The player comes to own the weapon (as a purchase or a reward does).
    static void Own(const std::string& id) {
        Game::BusinessLogic::Models::WeaponCollection::GetWeapon(id)->ForceTake();
    }
    std::string ActiveId() const {
        // Null also when the finger is in hand, so "-" means no weapon object in hand and not that
        // nothing is selected.
        WeaponItem* active = switcher->ActiveWeapon();
        return active ? active->Id() : std::string("-");
    }
    // Declared ahead of the members below, so it is destroyed after them. One folder serves the
    // repeated SetUp calls of an instance, and the records are written over each time.
    TobbleTestSupport::TempFolder temp{"tobble-weapon-tests"};

    std::filesystem::path root;
    std::shared_ptr<TestConfigs> configs = std::make_shared<TestConfigs>();
    std::shared_ptr<Switcher> switcher = std::make_shared<Switcher>();
    // Shared with the service registry, so a change a test makes here, such as a null trash bin,
    // is what the switcher sees.
    std::shared_ptr<TestArenas> arenas = std::make_shared<TestArenas>();
    std::shared_ptr<Game::BusinessLogic::Base::PlayerContextService> context;
    std::shared_ptr<void> activations;
};

}  // namespace WeaponTests
