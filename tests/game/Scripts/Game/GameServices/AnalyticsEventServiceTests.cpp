#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/GameServices/AnalyticsServices/AnalyticsEventService.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/game/Scripts/Game/GameServices/MetaServiceStandIns.h"

namespace {

namespace A = Modules::General::Abstraction;
using Game::GameServices::AnalyticsServices::AnalyticsEventService;
using Modules::General::Services;

// Writes down "<event> k=v ..." for every event.
class Analytics final : public A::IAnalyticsManager {
public:
    // Flattens an event into a single string. The session id differs from run to run, so it is
    // masked with a star; the star still proves that the parameter was sent.
    void SendEvent(const std::string& name, const A::EventParameters& parameters) override {
        std::string line = name;
        for (const auto& [key, value] : parameters) {
            line += " " + key + "=" + (key == "session_id" ? std::string("*") : value);
        }
        events.push_back(line);
    }
    // The other overloads are left empty: an event sent through one of them would not show up in
    // events, and the comparison would miss it.
    void SendEvent(Modules::General::Ioc::Type, const std::string&, const A::EventParameters&) override {}
    void SendEvent(const std::vector<Modules::General::Ioc::Type>&, const std::string&,
                   const A::EventParameters&) override {}
    void SendConversionEvent(const std::string&, const A::ConversionParameters&) override {}
    void SendConversionEvent(Modules::General::Ioc::Type, const std::string&,
                             const A::ConversionParameters&) override {}
    void SendImpressionEvent(const std::string&, const std::string&, const std::string&, float,
                             const std::string&) override {}
    void SendImpressionEvent(Modules::General::Ioc::Type, const std::string&, const std::string&,
                             const std::string&, float, const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserProperty(Modules::General::Ioc::Type, const std::string&, const std::string&) override {}
    void SetUserProperty(const std::vector<Modules::General::Ioc::Type>&, const std::string&,
                         const std::string&) override {}

    std::vector<std::string> events;
};

class Characters final : public Game::GameServices::CharacterServices::ICharacterService {
public:
    using Spawned = engine::Event<
        Game::TobbleModule::Tobble*,
        const std::shared_ptr<Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfig>&>;
    using Killed = engine::Event<
        const std::string&,
        const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&>;
    // The events are handed out by reference, so the service subscribes to the very objects that
    // Spawn() and Kill() invoke.
    Spawned& OnCharacterSpawned() override { return spawned; }
    Killed& OnTobbleKilled() override { return killed; }
    Spawned spawned;
    Killed killed;
};

class Arenas final : public Game::GameServices::ArenasServices::IArenasService {
public:
    // This fixed id is where the level_id=2 in the expected lines comes from.
    int CurrentArenaId() const override { return 2; }
};

using Switcher = Game::Weapons::WeaponSwitch::WeaponSwitcher;

class AnalyticsEventServiceTest : public engine::testing::SceneFixture {
protected:
    // Everything the service looks up is registered before InitializeService(), which is where it
    // connects to those services. Registering one of them later would leave it without that
    // source.
    void SetUp() override {
        SceneFixture::SetUp();
        Basement::GameState::Forget();
        context->Put("CurrentLevel", level);
        Services::CreateServiceSingleton<A::IAnalyticsManager, Analytics>(analytics);
        Services::CreateServiceSingleton<Game::BusinessLogic::Base::IContextService, MetaStandIns::Context>(
            context);
        Services::CreateServiceSingleton<Game::GameServices::CharacterServices::ICharacterService,
                                         Characters>(characters);
        Services::CreateServiceSingleton<Game::GameServices::ArenasServices::IArenasService, Arenas>(
            std::make_shared<Arenas>());
        Services::CreateServiceSingleton<Game::Weapons::WeaponSwitch::WeaponSwitcher, Switcher>(switcher);
        Modules::General::Ioc::ServiceContainer container;
        service->InitializeService(container, {}, {});
    }
    void TearDown() override {
        // The service goes first, while the objects it subscribed to and the registry are still in
        // place.
        service.reset();
        Basement::GameState::Forget();
        SceneFixture::TearDown();
    }
    // The character and its configuration are both null, so the service may rely on the event only
    // as a signal and must not read them.
    void Spawn() { characters->spawned.Invoke(nullptr, nullptr); }
    // A weapon object of the id, made as the switcher's templates are.
    static Game::Weapons::WeaponItem* MakeWeapon(const std::string& id) {
        // An empty id still needs an object name, so the object is called Unnamed while the weapon
        // itself keeps the empty id.
        auto* item = Create(id.empty() ? "Unnamed" : id)->AddComponent<Game::Weapons::WeaponItem>();
        item->Initialize(id, nullptr);
        return item;
    }
    // The switcher's switch as the analytics service hears it: the weapon in hand (none: the bare
    // finger), then the switch event.
    void Switch(Game::Weapons::WeaponItem* weapon) {
        if (weapon != nullptr) {
            switcher->SetWeaponAsActive(weapon);
        } else {
            switcher->DestroyAllWeaponElements();
        }
        // The event carries no weapon. The listener has to ask the switcher what is in hand, which
        // is why that is changed before the event is raised.
        switcher->OnWeaponSwitched().Invoke();
    }
    void Kill() { characters->killed.Invoke("Pistol", nullptr); }
    // Milestones are the events sent without parameters: their line has no space, whereas
    // level_start and level_finish are followed by key=value pairs.
    std::vector<std::string> Milestones() const {
        std::vector<std::string> found;
        for (const auto& event : analytics->events) {
            if (event.find(' ') == std::string::npos) {
                found.push_back(event);
            }
        }
        return found;
    }

    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    std::shared_ptr<MetaStandIns::Context> context = std::make_shared<MetaStandIns::Context>();
    std::shared_ptr<Game::BusinessLogic::Models::CurrentLevel> level =
        std::make_shared<Game::BusinessLogic::Models::CurrentLevel>();
    std::shared_ptr<Characters> characters = std::make_shared<Characters>();
    std::shared_ptr<Switcher> switcher = std::make_shared<Switcher>();
    // Created along with the fixture but idle until SetUp initializes it.
    std::unique_ptr<AnalyticsEventService> service = std::make_unique<AnalyticsEventService>();
};

TEST_F(AnalyticsEventServiceTest, LevelStartOnlyForANewLevelAndFinishAtEveryKnockOut) {
    Spawn();
    // 150 frames make the 3 seconds expected in time=3, which is 0.02 seconds a frame.
    RunFrames(150);  // 3 s of game time
    Kill();
    Spawn();  // a respawn in the same level
    // The level is raised before the spawn, so the service sees a number it has not started yet.
    // The respawn just before kept the old number and therefore adds no line.
    level->IncreaseLevel();
    Spawn();
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{
                  "level_start level_number=1 session_id=* level_id=2",
                  "level_finish level_number=1 time=3 status=Complete session_id=* level_id=2", "matchcount1",
                  "level_start level_number=2 session_id=* level_id=2"}));
}

TEST_F(AnalyticsEventServiceTest, MilestonesFollowTheirLists) {
    struct Case {
        int levelIndex;
        const char* expected;  // empty: none
    };
    // The index counts from 0 and the milestone from 1: index 2 gives matchcount3 and index 199
    // gives matchcount200. Index 8 would be match 9, which is not on the list, so nothing is sent.
    for (const Case& c : {Case{0, "matchcount1"}, Case{2, "matchcount3"}, Case{6, "matchcount7"}, Case{8, ""},
                          Case{199, "matchcount200"}}) {
        // Cleared for each case, because the same service runs through all of them and earlier
        // milestones would otherwise stay in the list.
        analytics->events.clear();
        level->SetLevel(c.levelIndex);
        Spawn();
        Kill();
        EXPECT_EQ(Milestones(),
                  c.expected[0] != '\0' ? std::vector<std::string>{c.expected} : std::vector<std::string>{})
            << c.levelIndex;
    }

    analytics->events.clear();
    auto* pistol = MakeWeapon("Pistol");
    auto* bat = MakeWeapon("Bat");
    auto* unnamed = MakeWeapon("");
    Switch(pistol);
    // The count is of different weapons: Pistol makes 1, Pistol again leaves it at 1, no weapon
    // and the unnamed one add nothing, so Bat makes 2. Had either of those been counted,
    // chooseelement2 would have come before Bat and a further milestone might follow.
    Switch(pistol);   // counted once
    Switch(nullptr);  // nothing active
    Switch(unnamed);
    Switch(bat);
    service->SendEventBuyElement();
    service->SendEventBuyElement();
    // Three purchases give only two milestones, since the third number is not on the buying list.
    service->SendEventBuyElement();
    EXPECT_EQ(Milestones(),
              (std::vector<std::string>{"chooseelement1", "chooseelement2", "buyelement1", "buyelement2"}));
}

}  // namespace
