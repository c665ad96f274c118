/*
 * Plays the life of a character through the real bout services: spawn, kill, popup, respawn, reset
 * and placement. The fixture registers the services and bridges, initialises the level and KO
 * services, and then subscribes to the character events, which it writes into one ordered list.
 * Tests start an action on the service or the character's damage controller, run a stretch of game
 * time, and compare the list, the visibility of the root object and the player data. Delays are
 * checked by running frames to just before and just after the moment of change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/BloodServices/BloodService.h"
#include "game/Scripts/Game/GameServices/CharacterServices/CharacterService.h"
#include "game/Scripts/Game/GameServices/CharacterServices/DamageCharacterBridge.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/CurrencyService.h"
#include "game/Scripts/Game/GameServices/EconomicServices/DamageEconomicsBridge.h"
#include "game/Scripts/Game/GameServices/EconomicServices/EconomicsService.h"
#include "game/Scripts/Game/GameServices/KoServices/KoService.h"
#include "game/Scripts/Game/GameServices/LevelServices/LevelService.h"
#include "game/Scripts/Game/GameServices/WeaponServices/WeaponCooldownManager.h"
#include "tests/game/Scripts/Game/GameServices/BoutFixture.h"

namespace {

using Game::GameServices::CharacterServices::CharacterService;
using Game::GameServices::CharacterServices::ICharacterService;
using Game::TobbleModule::TobbleDamageController;

// The bout services for real over the player data; the popups are the fixture's stand-ins and the
// kill comes from the character's own damage controller.
class CharacterServiceTest : public BoutTests::BoutFixture {
protected:
    // The currency and economics services and their bridge are registered before the character
    // service, and the level and KO services after it. Initialize is called only once all of them
    // are registered, so either one can find the others.
    void SetUp() override {
        BoutFixture::SetUp();
        Register<Game::GameServices::CurrencyServices::ICurrencyService>(
            std::make_shared<Game::GameServices::CurrencyServices::CurrencyService>());
        auto economics = std::make_shared<Game::GameServices::EconomicServices::EconomicsService>();
        Register<Game::GameServices::EconomicServices::IEconomicsService>(economics);
        // The damage controller's module declares its own contracts, IDamageEconomicsService and
        // IDamageCharacterService. The two bridges are registered under those, beside the
        // services' own contracts.
        Register<Game::TobbleModule::IDamageEconomicsService>(
            std::make_shared<Game::GameServices::EconomicServices::DamageEconomicsBridge>());
        Register<Game::GameServices::WeaponServices::IWeaponCooldownManager>(
            std::make_shared<Game::GameServices::WeaponServices::WeaponCooldownManager>());
        Register<Game::GameServices::BloodServices::BloodService>(
            std::make_shared<Game::GameServices::BloodServices::BloodService>());
        service = Register<ICharacterService>(std::make_shared<CharacterService>());
        Register<Game::TobbleModule::IDamageCharacterService>(
            std::make_shared<Game::GameServices::CharacterServices::DamageCharacterBridge>());
        levels = Register<Game::GameServices::LevelServices::LevelService>(
            std::make_shared<Game::GameServices::LevelServices::LevelService>());
        ko = Register<Game::GameServices::KoServices::KoService>(
            std::make_shared<Game::GameServices::KoServices::KoService>());
        levels->Initialize();
        ko->Initialize();
        // The handlers append to events in the order the service raises them, which lets a test
        // compare a whole sequence at once. A null character is written as "spawned?", so it fails
        // that comparison instead of passing unnoticed.
        service->OnCharacterSpawned().Add([this](Tobble* spawned, const auto&) {
            events.push_back(spawned != nullptr ? "spawned" : "spawned?");
        });
        service->OnTobbleKilled().Add([this](const std::string& id, const auto& config) {
            events.push_back("killed " + id + (config ? " with config" : ""));
        });
        service->OnCharacterDestroyed().Add([this](Tobble*) { events.push_back("destroyed"); });
    }

    // The current character's root object (every template root has its data component).
    // The character goes with its service, while the loops it is on still exist.
    void TearDown() override {
        // These lines drop only the fixture's own references. Forget then drops the shared state
        // while the base fixture is still up, and the base TearDown calls it once more, so it has
        // to bear being called twice.
        service.reset();
        levels.reset();
        ko.reset();
        Basement::GameState::Forget();
        BoutFixture::TearDown();
    }

    // Raises a logic_error when there is no character or no data component, which fails the test
    // with a message instead of dereferencing null. A respawn or reset replaces the character, so
    // the reference must be fetched again afterwards.
    engine::GameObject& Root() const {
        auto* data = service->Tobble() != nullptr ? service->Tobble()->DataComponent() : nullptr;
        if (data == nullptr) {
            throw std::logic_error("no character");
        }
        return data->GetGameObject();
    }
    // Reads the record from a temporary Configs object. The returned shared pointer keeps the
    // record itself alive after that object is gone.
    std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig> Finger() const {
        return BoutTests::Configs().WeaponsConfigsContainer()->GetConfig("Finger");
    }
    BoutTests::Popup* KoPopup() const {
        return dynamic_cast<BoutTests::Popup*>(
            ui->popups->TryGetActivePopup(BoutTests::WindowType::Ko).get());
    }

    std::shared_ptr<CharacterService> service;
    std::shared_ptr<Game::GameServices::LevelServices::LevelService> levels;
    std::shared_ptr<Game::GameServices::KoServices::KoService> ko;
    std::vector<std::string> events;
};

TEST_F(CharacterServiceTest, AKnockOutShowsThePopupThenRespawnsAtTheNextLevel) {
    // The character exists as soon as the call returns, but its root stays inactive until about
    // half a second of game time has passed. The run of 0.52 seconds ends just beyond that point.
    service->SpawnCharacter(true, 0.0f);
    ASSERT_NE(service->Tobble(), nullptr);
    Tobble* first = service->Tobble();
    EXPECT_FLOAT_EQ(first->DamageController()->Health(), 100.0f);
    EXPECT_FALSE(Root().ActiveSelf());
    Run(0.52);
    EXPECT_TRUE(Root().ActiveSelf());
    EXPECT_TRUE(service->IsInteractionAvailable());

    // The kill is made directly, without a damaging hit before it. No hit coins are earned, which
    // is why the saved amount at the end is the KO payment alone.
    first->DamageController()->KillTobble("Finger", Finger(), false, true);
    EXPECT_EQ(events, (std::vector<std::string>{"spawned", "killed Finger with config"}));
    EXPECT_TRUE(service->IsKilled());
    EXPECT_FALSE(service->IsInteractionAvailable());
    // The killed character is still held at this point, yet part lookups already answer null, so
    // nothing can aim at it while it waits to be replaced.
    EXPECT_EQ(service->GetPart(Game::TobbleModule::TobbleBodyPartsEnum::Head), nullptr);
    EXPECT_EQ(service->GetNearestAliveTobblePart(engine::Vector3()), nullptr);
    service->ResetTobble(0.05f);  // refused while knocked out
    // The popup must be absent 0.9 seconds after the kill and present after 0.2 more, which places
    // it between 0.9 and 1.1 seconds. The old character is dropped within the same span.
    Run(0.9);
    EXPECT_EQ(KoPopup(), nullptr);
    EXPECT_FALSE(first->dropped());

    Run(0.2);
    ASSERT_NE(KoPopup(), nullptr);
    EXPECT_TRUE(first->dropped());
    EXPECT_EQ(events.back(), "destroyed");
    // Reaching Visible changes nothing in the level. The advance and the respawn hang on Hidden,
    // and both happen inside that call, as no frame is run before they are checked.
    KoPopup()->Set(BoutTests::EffectGUIBehaviourState::Visible);
    EXPECT_EQ(Level(), 0);
    KoPopup()->Set(BoutTests::EffectGUIBehaviourState::Hidden);
    EXPECT_EQ(Level(), 1);
    ASSERT_NE(service->Tobble(), first);
    // Level index 1 gives 120 hit points where index 0 gave 100, so the new character was built
    // after the level had been raised.
    EXPECT_FLOAT_EQ(service->Tobble()->DamageController()->Health(), 120.0f);
    EXPECT_FALSE(service->IsKilled());
    EXPECT_FALSE(Root().ActiveSelf());
    Run(0.52);
    EXPECT_TRUE(Root().ActiveSelf());
    EXPECT_TRUE(service->IsInteractionAvailable());
    EXPECT_EQ(events,
              (std::vector<std::string>{"spawned", "killed Finger with config", "destroyed", "spawned"}));

    // The KO paid its minimum; the file holds it and the level.
    const engine::Json saved = engine::Json::parse(SavedPlayer());
    EXPECT_EQ(saved["CurrentLevel"]["CurrentLevelIndex"], 1);
    // The amount is 5 because no hit came before the kill, which leaves the weighted KO sum at
    // zero.
    EXPECT_FLOAT_EQ(saved["SimpleResources"]["Soft"]["amount"].get<float>(), 5.0f);
}

TEST_F(CharacterServiceTest, AResetReplacesTheCharacterAndKeepsItsHealth) {
    service->SpawnCharacter(true, 0.0f);
    Run(0.52);
    Tobble* first = service->Tobble();
    // A value other than the full 100 shows that the health was carried over and not set afresh.
    first->DamageController()->SetHealth(55.0f);
    service->ResetTobble(0.05f);
    // The reset only schedules the replacement: the same character is still there right after the
    // call, and 0.06 seconds cover the delay of 0.05.
    EXPECT_EQ(service->Tobble(), first);
    Run(0.06);
    ASSERT_NE(service->Tobble(), nullptr);
    EXPECT_NE(service->Tobble(), first);
    EXPECT_FLOAT_EQ(service->Tobble()->DamageController()->Health(), 55.0f);
    // There is no "killed" entry, because a reset destroys and spawns without passing through a
    // knock-out.
    EXPECT_EQ(events, (std::vector<std::string>{"spawned", "destroyed", "spawned"}));
}

// A move of the whole character that asks to be shown plays the reset effects: the character is
// hidden and shows again half a second later; a plain move leaves it in view.
TEST_F(CharacterServiceTest, AMoveThatAsksToBeShownHidesTheCharacterForHalfASecond) {
    service->SpawnCharacter(true, 0.0f);
    Run(0.52);
    ASSERT_TRUE(Root().ActiveSelf());
    service->Tobble()->Translate({1.0f, 0.5f}, false);
    EXPECT_TRUE(Root().ActiveSelf());
    service->Tobble()->Translate({1.0f, 0.5f}, true);
    EXPECT_FALSE(Root().ActiveSelf());
    // 0.3 seconds is still inside the hidden half second, and the next 0.25 bring the total to
    // 0.55, just past it.
    Run(0.3);
    EXPECT_FALSE(Root().ActiveSelf());
    Run(0.25);
    EXPECT_TRUE(Root().ActiveSelf());
}

TEST_F(CharacterServiceTest, TheSpawnSitsBelowTheTemplateInTheWidestGapBetweenBlockers) {
    struct Case {
        std::vector<float> blockers;
        float x;
    };
    // With fewer than three blockers the default 1.5 is kept. Three are sorted to -4, 0, 6, whose
    // gaps are 4 and 6, so the middle of the wider one is 3. Four sort to -6, -2, 2, 6 with equal
    // gaps of 4, and the leftmost wins with its middle at -4.
    for (const Case& c : std::vector<Case>{{{}, 1.5f},
                                           {{-4.0f}, 1.5f},
                                           {{-4.0f, 6.0f}, 1.5f},
                                           {{6.0f, -4.0f, 0.0f}, 3.0f},
                                           {{2.0f, -6.0f, 6.0f, -2.0f}, -4.0f}}) {
        EXPECT_FLOAT_EQ(CharacterService::SpawnX(c.blockers, 1.5f), c.x) << c.blockers.size() << " blockers";
    }
    engine::GameObject* left = Create("Left");
    left->GetTransform().SetPosition(engine::Vector3(-6.0f, 0.0f, 0.0f));
    engine::GameObject* middle = Create("Middle");
    engine::GameObject* right = Create("Right");
    right->GetTransform().SetPosition(engine::Vector3(2.0f, 0.0f, 0.0f));
    // The middle blocker is passed twice but counted once, so the count is 3. It keeps the
    // position it was created with, between the other two.
    for (engine::GameObject* blocker : {left, middle, middle, right}) {
        service->RegisterSpawnBlocker(&blocker->GetTransform());
    }
    EXPECT_EQ(service->SpawnBlockerCount(), 3);
    service->SpawnCharacter(true, 0.0f);
    const auto characters = BoutTests::Configs().CharacterConfigsContainer();
    const engine::Vector3 templatePosition =
        characters->CharacterConfig().Get()->CharacterTemplate().Get()->GetTransform().Position();
    const engine::Vector3 spawned = Root().GetTransform().Position();
    // The blockers stand at -6, 0 and 2. The gap of 6 on the left beats the gap of 2, and its
    // middle is -3.
    EXPECT_FLOAT_EQ(spawned.x, -3.0f);
    // Only x depends on the blockers. The height is taken from the template and lowered by 5.
    EXPECT_FLOAT_EQ(spawned.y, templatePosition.y - 5.0f);
    service->UnregisterSpawnBlocker(&middle->GetTransform());
    EXPECT_EQ(service->SpawnBlockerCount(), 2);
}

TEST_F(CharacterServiceTest, ASpawnWithoutTheCharacterRecordsIsLoggedAndRaisesNothing) {
    // Both resets are needed: the first drops the registered configs, the second drops the
    // services the hub has cached and could still answer with.
    Modules::General::Services::Reset();
    Game::GameServices::GameServicesHub::Reset();
    service->SpawnCharacter(true, 0.0f);
    // The failure shows only as a logged error. The spawn returns normally, leaves no current
    // character and raises no spawned event.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Not available CharacterConfig"));
    EXPECT_EQ(service->Tobble(), nullptr);
    EXPECT_TRUE(events.empty());
}

}  // namespace
