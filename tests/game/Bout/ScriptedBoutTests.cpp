#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/Builders/Damage/DamageContent.h"
#include "engine/base/Json.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Application.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/File.h"
#include "engine/ui/RectTransform.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/BaseAdvertisingManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SavesGetter.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SavesRestoreIosConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SavesRestoreIosModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponFragment.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmWeaponItemAnimated.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/BulletInitializer.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Initial/AppStart.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"
#include "game/Scripts/Ui/Screens/Main/MainUi.h"
#include "game/Scripts/Ui/Screens/Main/TrashBinView.h"
#include "game/Scripts/Ui/Screens/Roulette/RouletteScreen.h"
#include "tests/game/Bout/BootedGameFixture.h"
#include "tests/support/WindowElements.h"

namespace BoutTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::TobbleModule::FSM::TobbleStates;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// A player with the mouse (finger 0 of the desktop back-end) against the booted game. Everything
// the script looks at goes through the hub's services and the window contracts, so it keeps
// working whichever window implementation is installed.
class ScriptedBoutTest : public BootedGameFixture {
protected:
    // Distances of the script are design units times the world's scale.
    static constexpr float L = Common::Physics2D::WorldScale::Length;
    static Game::TobbleModule::Tobble* Character() {
        const auto characters = GameServicesHub::CharacterService();
        return characters ? characters->Tobble() : nullptr;
    }
    static TobbleStates State() {
        auto* character = Character();
        auto* fsm = character != nullptr ? character->TobbleFsm() : nullptr;
        return fsm != nullptr ? fsm->SelectedNode() : TobbleStates::Dead;
    }
    static bool Shown() {
        auto* character = Character();
        auto* data = character != nullptr ? character->DataComponent() : nullptr;
        return data != nullptr && data->GetGameObject().ActiveSelf();
    }
    static float Health() {
        auto* character = Character();
        auto* damage = character != nullptr ? character->DamageController() : nullptr;
        return damage != nullptr ? damage->Health() : -1.0f;
    }
    static engine::Vector2 PartPosition(TobbleBodyPartsEnum type) {
        const auto characters = GameServicesHub::CharacterService();
        auto* part = characters ? characters->GetPart(type) : nullptr;
        const engine::Transform* transform = part != nullptr ? part->PartTransform() : nullptr;
        if (transform == nullptr) {
            ADD_FAILURE() << "no part " << static_cast<int>(type);
            return {};
        }
        const engine::Vector3 at = transform->Position();
        return {at.x, at.y};
    }
    static engine::Vector2 Screen(engine::Vector2 world) {
        const engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr) {
            ADD_FAILURE() << "no main camera";
            return world;
        }
        const engine::Vector3 at = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {at.x, at.y};
    }
    // A quick click on the part: down, up two frames later, then a short pause.
    static void Tap(TobbleBodyPartsEnum type) {
        const engine::Vector2 at = Screen(PartPosition(type));
        engine::Input::FingerDown(0, at);
        Frames(2);
        engine::Input::FingerUp(0, at);
        Frames(10);
    }

    // Boots on a fresh data folder and waits for the standing character of the first bout.
    void BootToIdle() {
        Boot();
        const auto started = [] {
            return GameServicesHub::UiService() && GameServicesHub::CharacterService();
        };
        ASSERT_TRUE(RunUntilStarted(started, 10.0)) << "the start-up did not complete";
        // The first-start screen makes way for the HUD; a player would close it from its button,
        // which shows the HUD.
        const auto screens = GameServicesHub::UiService()->ScreenManager();
        ASSERT_NE(screens, nullptr);
        const auto hud = [&screens] { return screens->ActiveScreenType() == WindowType::MainUi; };
        if (!RunUntil(hud, 2.0) && screens->ActiveScreenType() == WindowType::FirstStartSubscription) {
            screens->Show(WindowType::MainUi, WindowType::None, 0.0f);
        }
        ASSERT_TRUE(RunUntil(hud, 2.0)) << "screen " << static_cast<int>(screens->ActiveScreenType());
        // Launch offers that stay open are closed as a player would before playing.
        if (Popups()->CountOfActivePopups() > 0) {
            Popups()->HideAllActivePopups();
        }
        ASSERT_TRUE(RunUntil([] { return Character() != nullptr && Shown(); }, 5.0))
            << "no character" << Journal();
        ASSERT_TRUE(RunUntil([] { return State() == TobbleStates::Idle; }, 10.0))
            << "state " << static_cast<int>(State());
    }

    static std::shared_ptr<Game::Weapons::WeaponSwitch::WeaponSwitcher> Switcher() {
        return GameServicesHub::WeaponSwitcher();
    }
    static std::string InHand() {
        const auto* weapon = Switcher()->ActiveWeapon();
        return weapon != nullptr ? weapon->Id() : std::string("Finger");
    }

    // Finger 0 held down 5 units above the body (beyond the parts' catch radius, so the finger goes
    // to the weapon rather than to a drag; a firearm fires while held and aims at the body) for the
    // seconds or until the condition holds; answers whether it held.
    static bool HoldAboveTheBody(const std::function<bool()>& done, double seconds) {
        engine::Vector2 last;
        const auto above = [&last] {
            const auto characters = GameServicesHub::CharacterService();
            if (characters && characters->GetPart(TobbleBodyPartsEnum::Body) != nullptr) {
                const engine::Vector2 body = PartPosition(TobbleBodyPartsEnum::Body);
                last = Screen({body.x, body.y + 5.0f * L});
            }
            return last;
        };
        engine::Input::FingerDown(0, above());
        const bool held = RunUntil(
            [&] {
                engine::Input::FingerMove(0, above());
                return done();
            },
            seconds);
        engine::Input::FingerUp(0, above());
        Frames(2);
        return held;
    }

    // Slaps the head until the knock-out (at most 40 slaps); answers whether it came.
    static bool SlapToKnockOut() {
        bool killed = false;
        engine::Delegate<void(const std::string&,
                              const Game::TobbleModule::TobbleDamageController::WeaponConfigPtr&)>
            onKilled([&killed](const std::string&, const auto&) { killed = true; });
        Game::TobbleModule::TobbleDamageController::WasKilled() += onKilled;
        for (int slaps = 0; slaps < 40 && !killed; ++slaps) {
            Tap(TobbleBodyPartsEnum::Head);
        }
        Game::TobbleModule::TobbleDamageController::WasKilled() -= onKilled;
        return killed;
    }

    // Waits for the KO popup after a knock-out and closes it as a player would leave it; answers
    // whether the character came back.
    bool CloseTheKoPopupAndRespawn() {
        std::shared_ptr<Ui::UiManager::EffectGuiBehaviour> ko;
        const bool shown = RunUntil(
            [&ko] {
                ko = Popups()->TryGetActivePopup(WindowType::Ko);
                return ko && ko->CurrentState() == EffectGUIBehaviourState::Visible;
            },
            3.0);
        if (!shown) {
            ADD_FAILURE() << "no KO popup" << Journal();
            return false;
        }
        Popups()->HideAllActivePopups();
        return RunUntil([] { return Character() != nullptr && !Character()->dropped() && Shown(); }, 5.0);
    }

    // The warnings and errors logged since the capture was last cleared.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> found;
        for (const auto& entry : log->Entries()) {
            if (entry.level != engine::LogLevel::Info ||
                entry.message.find("no blood handler") != std::string::npos) {
                found.push_back(entry.message);
            }
        }
        return found;
    }

    // The game's warnings and errors so far, for failure messages.
    std::string Journal() const {
        std::string text;
        for (const auto& entry : log->Entries()) {
            if (entry.level != engine::LogLevel::Info) {
                text += "\n  " + entry.message;
            }
        }
        return text;
    }

    // The player file once the save thread has written it (a few seconds at most).
    engine::Json SavedPlayer(const std::function<bool(const engine::Json&)>& written) const {
        const std::string path = (folder / "data" / "Player.json").string();
        engine::Json saved;
        for (int i = 0; i < 300; ++i) {
            Frame();
            if (engine::File::Exists(path)) {
                saved = engine::Json::parse(engine::File::ReadAllText(path), nullptr, false);
                if (!saved.is_discarded() && written(saved)) {
                    return saved;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return saved;
    }
};

TEST_F(ScriptedBoutTest, DragSlapKnockOutCloseAndRespawnAtTheNextLevel) {
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    auto* character = Character();
    ASSERT_NE(character, nullptr);
    EXPECT_FLOAT_EQ(Health(), 100.0f) << "level 0 hit points";

    // Drag: the body follows the finger up and lets go where it is lifted.
    const engine::Vector2 body = PartPosition(TobbleBodyPartsEnum::Body);
    engine::Input::FingerDown(0, Screen(body));
    Frames(3);
    for (int step = 1; step <= 30; ++step) {
        engine::Input::FingerMove(0, Screen({body.x, body.y + 0.1f * L * static_cast<float>(step)}));
        Frame();
    }
    Frames(20);
    EXPECT_EQ(character->GrabbedPartsCount(), 1) << "the body is held";
    EXPECT_EQ(State(), TobbleStates::CapturedByFinger);
    EXPECT_GT(PartPosition(TobbleBodyPartsEnum::Body).y, body.y + 2.0f * L) << "the body was lifted";
    engine::Input::FingerUp(0, Screen({body.x, body.y + 3.0f * L}));
    Frames(2);
    EXPECT_EQ(character->GrabbedPartsCount(), 0);
    EXPECT_FLOAT_EQ(Health(), 100.0f) << "a long hold does not slap";
    ASSERT_TRUE(RunUntil([] { return State() == TobbleStates::Idle; }, 10.0));

    // Slaps on the head until the knock-out; every coin paid is recorded.
    std::vector<float> paid;
    const auto currency = GameServicesHub::CurrencyService();
    ASSERT_NE(currency, nullptr);
    const float coinsBefore = currency->SmallTokenAmount();
    engine::Delegate<void(float)> onCoins([&paid](float amount) { paid.push_back(amount); });
    currency->OnSmallTokenAmountChanged() += onCoins;
    double killedAt = -1.0;
    engine::Delegate<void(const std::string&,
                          const Game::TobbleModule::TobbleDamageController::WeaponConfigPtr&)>
        onKilled([&killedAt](const std::string&, const auto&) { killedAt = Now(); });
    Game::TobbleModule::TobbleDamageController::WasKilled() += onKilled;
    int slaps = 0;
    while (killedAt < 0.0 && slaps < 40) {
        Tap(TobbleBodyPartsEnum::Head);
        ++slaps;
    }
    Game::TobbleModule::TobbleDamageController::WasKilled() -= onKilled;
    ASSERT_GE(killedAt, 0.0) << "no knock-out after " << slaps << " slaps";
    EXPECT_EQ(slaps, 10) << "ten slaps of 10 on 100 hit points";

    // The KO popup comes a second after the knock-out, with the character gone.
    std::shared_ptr<Ui::UiManager::EffectGuiBehaviour> ko;
    ASSERT_TRUE(RunUntil(
        [&ko] {
            ko = Popups()->TryGetActivePopup(WindowType::Ko);
            return ko && ko->CurrentState() == EffectGUIBehaviourState::Visible;
        },
        3.0));
    EXPECT_NEAR(Now() - killedAt, 1.0, 0.25);
    EXPECT_TRUE(Character() == nullptr || Character()->dropped()) << "the character went with the popup";

    // Closing it respawns the character at the next level's hit points, shown half a second later.
    bool hidden = false;
    engine::Delegate<void(EffectGUIBehaviourState)> onState([&hidden](EffectGUIBehaviourState state) {
        hidden = hidden || state == EffectGUIBehaviourState::Hidden;
    });
    ko->StateChanged() += onState;
    // The way out is tapped: the exit button once it shows, or the free ticket, which never shows it
    // (once open, the lucky-ticket roulette spins, and the popup closes as the roulette pays).
    const auto result = std::dynamic_pointer_cast<Ui::Popups::Ko::KoPopup>(ko);
    ASSERT_TRUE(result) << "the KO popup is the result popup";
    const auto exitShown = [&result] { return result->GetElement("_ExitButton")->ActiveInHierarchy(); };
    ASSERT_TRUE(RunUntil([&] { return result->HasNextAction() || exitShown(); }, 4.0)) << Journal();
    const auto screens = GameServicesHub::UiService()->ScreenManager();
    const float gemsBefore = currency->BigTokenAmount();
    const bool ticket = result->TicketReward() && !result->CanShowSkipButton();
    std::shared_ptr<Game::BusinessLogic::Descriptions::RouletteDescriptions::RouletteData> won;
    if (ticket) {
        Frames(30);
        TapOn(*result, "_ContinueButton");
        ASSERT_TRUE(RunUntil([&] { return screens->ActiveScreenType() == WindowType::Roulette; }, 4.0))
            << "the ticket opens the roulette" << Journal();
        const auto roulette =
            std::dynamic_pointer_cast<Ui::Screens::Roulette::RouletteScreen>(screens->ActiveScreen());
        ASSERT_TRUE(roulette && roulette->rouletteItem() && roulette->rouletteItem()->targetCell());
        won = roulette->rouletteItem()->targetCell()->data;
    } else {
        ASSERT_TRUE(RunUntil(exitShown, 6.0)) << Journal();
        Frames(20);
        TapOn(*result, "_ExitButton");
    }
    ASSERT_TRUE(RunUntil([&hidden] { return hidden; }, ticket ? 10.0 : 4.0))
        << "the KO popup did not close" << Journal();
    ko->StateChanged() -= onState;
    ASSERT_TRUE(RunUntil([] { return Character() != nullptr && !Character()->dropped(); }, 1.0))
        << "no respawn";
    const double respawnedAt = Now();
    EXPECT_FLOAT_EQ(Health(), 120.0f) << "level 1 hit points";
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(RunUntil([] { return Shown(); }, 2.0));
    EXPECT_NEAR(Now() - respawnedAt, 0.5, 0.1);
    if (ticket) {
        EXPECT_TRUE(RunUntil([&] { return screens->ActiveScreenType() == WindowType::MainUi; }, 6.0))
            << "the roulette leaves for the HUD" << Journal();
        // The roulette paid its winner: coins or gems through the currency, fragments to the weapon.
        namespace RD = Game::BusinessLogic::Descriptions::RouletteDescriptions;
        const int amount = won->GetRandomReward();
        if (const auto coins = std::dynamic_pointer_cast<RD::CurrencyRouletteData>(won)) {
            if (coins->simpleResourceType == Game::BusinessLogic::Models::SimpleResourceType::Soft) {
                ASSERT_EQ(paid.size(), 12u);
                EXPECT_FLOAT_EQ(paid.back(), static_cast<float>(amount));
            } else {
                EXPECT_FLOAT_EQ(currency->BigTokenAmount(), gemsBefore + static_cast<float>(amount));
            }
        } else if (const auto fragments = std::dynamic_pointer_cast<RD::WeaponRouletteData>(won)) {
            const auto weapon = Game::BusinessLogic::Models::WeaponCollection::GetWeapon(fragments->weaponId);
            const auto* pieces =
                dynamic_cast<const Game::BusinessLogic::Models::WeaponFragment*>(weapon.get());
            ASSERT_NE(pieces, nullptr);
            EXPECT_GE(pieces->AccumulatedFragments(), amount);
        }
    }
    currency->OnSmallTokenAmountChanged() -= onCoins;

    // The player file holds the level and exactly the coins paid: ten hits, then the KO's 5 (the
    // currency service reports each amount added).
    float total = 0.0f;
    for (float amount : paid) {
        total += amount;
    }
    // The roulette's coins, when it paid coins, come last.
    ASSERT_EQ(paid.size(), ticket && paid.size() == 12u ? 12u : 11u);
    EXPECT_FLOAT_EQ(paid[10], 5.0f) << "the KO pays the minimum without the double-KO purchase";
    const float expected = coinsBefore + total;
    const engine::Json saved = SavedPlayer([expected](const engine::Json& file) {
        return file["CurrentLevel"]["CurrentLevelIndex"] == 1 &&
               std::abs(file["SimpleResources"]["Soft"]["amount"].get<float>() - expected) < 1e-3f;
    });
    EXPECT_EQ(saved["CurrentLevel"]["CurrentLevelIndex"], 1) << saved.dump();
    EXPECT_NEAR(saved["SimpleResources"]["Soft"]["amount"].get<float>(), expected, 1e-3f);
    EXPECT_FLOAT_EQ(currency->SmallTokenAmount(), expected);

    // The second bout with the pistol: its shots hurt the respawned character down to the next
    // knock-out.
    Switcher()->ActivateWeapon("Pistol");
    ASSERT_EQ(InHand(), "Pistol");
    ASSERT_TRUE(RunUntil([] { return State() == TobbleStates::Idle; }, 10.0));
    bool killedAgain = false;
    engine::Delegate<void(const std::string&,
                          const Game::TobbleModule::TobbleDamageController::WeaponConfigPtr&)>
        onKilledAgain(
            [&killedAgain](const std::string& weaponId, const auto&) { killedAgain = weaponId == "Pistol"; });
    Game::TobbleModule::TobbleDamageController::WasKilled() += onKilledAgain;
    const bool secondKo = HoldAboveTheBody([&killedAgain] { return killedAgain; }, 20.0);
    Game::TobbleModule::TobbleDamageController::WasKilled() -= onKilledAgain;
    ASSERT_TRUE(secondKo) << "health " << Health() << " after 20 s of shots" << Journal();
    EXPECT_TRUE(CloseTheKoPopupAndRespawn()) << Journal();
}

// The switcher answers from the player's data: every weapon it selects is marked activated in the
// player file, and the try-for-free weapon is one the player does not own (and one it can make).
TEST_F(ScriptedBoutTest, SelectedWeaponsAreMarkedActivatedAndTheTrialIsALockedWeapon) {
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    // Drawn again and again: always a weapon the player lacks and the switcher can make.
    const auto container = GameServicesHub::ConfigsService()->WeaponsConfigsContainer();
    for (int draw = 0; draw < 20; ++draw) {
        const std::string trial = Switcher()->RandomLockedWeaponId();
        ASSERT_FALSE(trial.empty()) << "a fresh player owns next to nothing: there is a weapon to try";
        EXPECT_FALSE(Game::BusinessLogic::Models::WeaponCollection::IsWeaponBought(trial)) << trial;
        EXPECT_TRUE(container->GetConfig(trial)->WeaponTemplate()) << trial;
        Switcher()->FindRandomLockedWeaponId();
    }

    Switcher()->ActivateWeapon("Pistol");  // as `tobble --weapon Pistol` does once the game is up
    ASSERT_EQ(InHand(), "Pistol");
    const auto activated = [](const engine::Json& file, const char* id) {
        const auto& weapons = file["ActivatedWeapons"];
        return weapons.contains(id) && weapons[id].value("WasActivated", false);
    };
    const engine::Json saved =
        SavedPlayer([&](const engine::Json& file) { return activated(file, "Pistol"); });
    EXPECT_TRUE(activated(saved, "Finger")) << saved["ActivatedWeapons"].dump();
    EXPECT_TRUE(activated(saved, "Pistol")) << saved["ActivatedWeapons"].dump();
    EXPECT_FALSE(activated(saved, "Bat")) << "never selected";
}

// Every weapon of the catalogue that the player can be given goes through the switcher into the
// player's hand. Those whose templates are still to come are refused before anything changes: the
// weapon in hand stays, and the next knock-out still ends in a respawn.
TEST_F(ScriptedBoutTest, EveryCatalogueWeaponWithARouteComesIntoTheHand) {
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    // Later weapon work gives these their templates and takes them off this list.
    const std::set<std::string> waiting = {"Fuel Tank"};
    const auto container = GameServicesHub::ConfigsService()->WeaponsConfigsContainer();
    ASSERT_NE(container, nullptr);
    int made = 0;
    for (const auto& category : container->WeaponConfigs().Items()) {
        for (const auto& weapon : category.value.Items()) {
            const std::string& id = weapon.key;
            if (id == "Walls" || id == "TOBBLE_SPLIT_SYSTEM") {
                continue;  // the arena's walls and the split character as kill sources, never held
            }
            SCOPED_TRACE(id);
            const auto config = container->GetConfig(id);
            ASSERT_NE(config, nullptr);
            if (waiting.count(id) != 0) {
                EXPECT_FALSE(config->WeaponTemplate()) << "has its template now: take it off the list";
                Switcher()->ActivateWeapon("Pistol");
                EXPECT_THROW(Switcher()->ActivateWeapon(id), std::exception);
                EXPECT_EQ(InHand(), "Pistol") << "the weapon in hand stays";
                EXPECT_EQ(Switcher()->LastWeaponPath(), "Pistol");
                continue;
            }
            Switcher()->ActivateWeapon(id);
            EXPECT_EQ(InHand(), id);
            if (id == "Finger") {
                EXPECT_NE(Switcher()->Finger(), nullptr);
            }
            Frames(10);
            ++made;
        }
    }
    EXPECT_GE(made, 8) << "the finger, the pistol, both rocks, both bats and both grenades";

    // A refused weapon, then a knock-out with the finger: the KO popup still leads to the next bout.
    Switcher()->ActivateWeapon("Finger");
    EXPECT_THROW(Switcher()->ActivateWeapon("Fuel Tank"), std::exception);
    ASSERT_TRUE(RunUntil([] { return State() == TobbleStates::Idle; }, 10.0));
    ASSERT_TRUE(SlapToKnockOut());
    EXPECT_TRUE(CloseTheKoPopupAndRespawn()) << Journal();
    EXPECT_FLOAT_EQ(Health(), 120.0f) << "the next level";
}

// A bout with each shipped weapon: its hits hurt, and none of them logs a warning.
TEST_F(ScriptedBoutTest, HitsOfTheShippedWeaponsLogNoWarning) {
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    // The finger's slaps.
    log->Clear();
    float health = Health();
    for (int i = 0; i < 3; ++i) {
        Tap(TobbleBodyPartsEnum::Head);
    }
    EXPECT_LT(Health(), health) << "the slaps hurt";
    EXPECT_EQ(Complaints(), std::vector<std::string>{}) << "finger";

    // The pistol's shots.
    Switcher()->ActivateWeapon("Pistol");
    ASSERT_EQ(InHand(), "Pistol");
    ASSERT_TRUE(RunUntil([] { return State() == TobbleStates::Idle; }, 10.0));
    log->Clear();
    health = Health();
    HoldAboveTheBody([&health] { return Health() <= health - 36.0f; }, 5.0);
    EXPECT_LE(Health(), health - 36.0f) << "three shots hurt";
    EXPECT_EQ(Complaints(), std::vector<std::string>{}) << "pistol";
}

// An older installation's save is merged once into the booted game's models: subscription, level,
// coins (gems that are not a number are left out), the weapons and fragments its keys map (the bare
// finger never), then the saves count as restored and a second run changes nothing.
TEST_F(ScriptedBoutTest, AnOlderSaveIsMergedOnceIntoThePlayerModels) {
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    namespace Models = Game::BusinessLogic::Models;
    using Game::BusinessLogic::Base::Entities;
    using Game::GameServices::GameServicesHub;
    std::string fragmentId;
    for (const auto& [id, weapon] : Models::WeaponCollection::GetWeapons()) {
        if (fragmentId.empty() && std::dynamic_pointer_cast<Models::WeaponFragment>(weapon) != nullptr) {
            fragmentId = id;
        }
    }
    ASSERT_FALSE(fragmentId.empty()) << "a fragment weapon in the catalogue";
    const auto keys = GameServicesHub::ConfigsService()->SavesRestoreIosConfig();
    ASSERT_NE(keys, nullptr);
    const engine::Json table = engine::Json::parse(
        R"({"weaponsKeysDict": {"list": [{"key": "old_bat", "value": "Bat"}, {"key": "Finger", "value": "Bat"},
            {"key": "old_parts", "value": ")" +
        fragmentId + R"("}]}})");
    engine::ContentReader("SavesRestoreIosConfig.json", table).Read(*keys);
    Modules::General::SavesGetter::OldSave old;
    old.subscriptionStatus = 1;
    old.knockOutsCount = 7;
    old.coins = "150";
    old.gems = "12x";
    old.unlockedProducts = std::vector<std::string>{"Finger", "old_bat", "unknown"};
    old.weaponParts = {{"old_parts", 3}, {"unmapped", 9}};
    Modules::General::SavesGetter::SetSave(old);

    const auto context = GameServicesHub::PlayerContextService();
    const auto fragment =
        std::dynamic_pointer_cast<Models::WeaponFragment>(Models::WeaponCollection::GetWeapon(fragmentId));
    ASSERT_NE(fragment, nullptr);
    const int fragmentsBefore = fragment->AccumulatedFragments();
    const float coins = GameServicesHub::CurrencyService()->SmallTokenAmount();
    const float gems = GameServicesHub::CurrencyService()->BigTokenAmount();
    ASSERT_FALSE(Models::WeaponCollection::IsWeaponBought("Bat"));
    Initial::AppStart::RestoreSavesIos();
    Initial::AppStart::RestoreSavesIos();  // already restored: nothing more
    Modules::General::SavesGetter::SetSave({});
    engine::ContentReader("SavesRestoreIosConfig.json",
                          engine::Json::parse(R"({"weaponsKeysDict": {"list": []}})"))
        .Read(*keys);

    const auto subscription = context->GetChild<Models::SubscriptionModel>(Entities::Subscription);
    EXPECT_TRUE(subscription->WasStartSubscriptionShown());
    EXPECT_TRUE(subscription->WasSubscribed());
    EXPECT_EQ(context->GetChild<Models::CurrentLevel>(Entities::CurrentLevel)->CurrentLevelIndex(), 7);
    EXPECT_FLOAT_EQ(GameServicesHub::CurrencyService()->SmallTokenAmount(), coins + 150.0f);
    EXPECT_FLOAT_EQ(GameServicesHub::CurrencyService()->BigTokenAmount(), gems);
    EXPECT_TRUE(Models::WeaponCollection::IsWeaponBought("Bat"));
    EXPECT_EQ(fragment->AccumulatedFragments(), fragmentsBefore + 3);
    EXPECT_TRUE(
        context->GetChild<Models::SavesRestoreIosModel>(Entities::SavesRestoreIos)->IsSavesRestored());
}

// The pistol's hits splash blood on the arena, the first hit after the weapon is switched in at
// once (the screen spots of all weapons then wait three hits).
TEST_F(ScriptedBoutTest, PistolHitsSplashBloodOnTheArena) {
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    Switcher()->ActivateWeapon("Pistol");
    ASSERT_TRUE(RunUntil([] { return State() == TobbleStates::Idle; }, 10.0));
    auto spots = [] {
        std::size_t count = 0;
        for (const engine::SpriteRenderer* renderer :
             engine::Object::FindObjectsOfType<engine::SpriteRenderer>()) {
            count +=
                renderer->Enabled() && renderer->SortingOrder() == Content::DamageContent::ScreenSpotOrder;
        }
        return count;
    };
    EXPECT_EQ(spots(), 0u);
    const float health = Health();
    HoldAboveTheBody([health] { return Health() < health; }, 5.0);
    ASSERT_LT(Health(), health) << "a shot hurt";
    EXPECT_EQ(spots(), 1u) << Journal();
}

// The pistol through two bouts: its knock-out, then its shots hurt the respawned character too.
TEST_F(ScriptedBoutTest, PistolShotsHurtTheCharacterAgainAfterItsKnockOut) {
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    Switcher()->ActivateWeapon("Pistol");
    ASSERT_TRUE(RunUntil([] { return State() == TobbleStates::Idle; }, 10.0));
    bool killed = false;
    engine::Delegate<void(const std::string&,
                          const Game::TobbleModule::TobbleDamageController::WeaponConfigPtr&)>
        onKilled([&killed](const std::string& weaponId, const auto&) { killed = weaponId == "Pistol"; });
    Game::TobbleModule::TobbleDamageController::WasKilled() += onKilled;
    const bool knockedOut = HoldAboveTheBody([&killed] { return killed; }, 20.0);
    Game::TobbleModule::TobbleDamageController::WasKilled() -= onKilled;
    ASSERT_TRUE(knockedOut) << "health " << Health() << Journal();
    ASSERT_TRUE(CloseTheKoPopupAndRespawn()) << Journal();
    EXPECT_EQ(InHand(), "Pistol") << "given back after the knock-out";
    // The respawn's dust puffs at the body and the feet.
    std::size_t puffs = 0;
    for (const TobbleBodyPartsEnum part :
         {TobbleBodyPartsEnum::Body, TobbleBodyPartsEnum::LeftFoot, TobbleBodyPartsEnum::RightFoot}) {
        for (const engine::ParticleSystem* system :
             engine::Object::FindObjectsOfType<engine::ParticleSystem>()) {
            const engine::Vector3 at = system->GetTransform().Position();
            puffs += system->IsPlaying() && system->GetGameObject().Name().starts_with("DustPuff") &&
                     (engine::Vector2(at.x, at.y) - PartPosition(part)).Magnitude() < 0.5f;
        }
    }
    EXPECT_GE(puffs, 3u) << "the respawn effects";
    const float health = Health();
    EXPECT_FLOAT_EQ(health, 120.0f) << "level 1 hit points";
    ASSERT_TRUE(RunUntil([] { return State() == TobbleStates::Idle; }, 10.0));
    HoldAboveTheBody([health] { return Health() < health; }, 5.0);
    EXPECT_LT(Health(), health) << "the second bout's shots hurt" << Journal();
}

// The golden pistol taken as `--weapon` takes it: held above the character it fires through its
// timelines (a shot at each Shoot pass, an idle after every third), its pooled bullets hit (health
// and coins), and held under the floor, where its bullets hit nothing, it reloads after the twelfth
// shot and fires again.
TEST_F(ScriptedBoutTest, TheGoldenPistolFiresThroughItsTimelinesHitsAndReloads) {
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    Switcher()->ActivateWeapon("Golden Pistol");
    ASSERT_EQ(InHand(), "Golden Pistol");
    auto* gun = dynamic_cast<Game::Weapons::Typical::FirearmWeaponItemAnimated*>(Switcher()->ActiveWeapon());
    ASSERT_NE(gun, nullptr);
    std::vector<double> shots;
    gun->OnWeaponShot.Add([&shots] { shots.push_back(Now()); });
    ASSERT_TRUE(RunUntil([] { return State() == TobbleStates::Idle; }, 10.0));
    log->Clear();
    const float health = Health();
    const float coins = GameServicesHub::CurrencyService()->SmallTokenAmount();
    HoldAboveTheBody([&shots] { return shots.size() >= 4; }, 5.0);
    ASSERT_GE(shots.size(), 4u) << Journal();
    EXPECT_NEAR(shots[1] - shots[0], 0.25, 0.05) << "one shot a Shoot pass";
    EXPECT_NEAR(shots[3] - shots[2], 0.75, 0.05) << "the idle after a burst of three";
    Frames(30);
    EXPECT_LT(Health(), health) << "the bullets hurt" << Journal();
    EXPECT_GT(GameServicesHub::CurrencyService()->SmallTokenAmount(), coins) << "hits pay coins";
    EXPECT_EQ(Complaints(), std::vector<std::string>{});

    // Under the floor, beside the body.
    const std::size_t firstHold = shots.size();
    shots.clear();
    const engine::Vector2 body = PartPosition(TobbleBodyPartsEnum::Body);
    const engine::Vector2 below =
        Screen({body.x + 2.0f * L, Game::Environment::SceneBounds::FloorY() - 0.5f * L});
    engine::Input::FingerDown(0, below);
    RunUntil(
        [&] {
            engine::Input::FingerMove(0, below);
            return shots.size() >= 13;
        },
        8.0);
    engine::Input::FingerUp(0, below);
    Frames(2);
    ASSERT_GE(shots.size(), 13u) << Journal();
    EXPECT_NEAR(shots[12] - shots[11], 0.25 + 1.0, 0.05) << "the reload after the twelfth shot";
    EXPECT_EQ(InHand(), "Golden Pistol");
    const auto made =
        engine::Object::FindObjectsOfType<Game::Weapons::Typical::Launchers::BulletInitializer>(true);
    EXPECT_LT(made.size(), (firstHold + shots.size()) / 2) << "bullets come back to the pool and fly again";
}

// Buying from an offer popup without a connection: the purchases service puts the no-internet
// popup over the offer, which stays open to try again; the notice's close button closes only it.
TEST_F(ScriptedBoutTest, AnOfflinePurchaseShowsTheNoInternetPopupOverTheOffer) {
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    const auto visible = [](WindowType type) {
        const auto popup = Popups()->TryGetActivePopup(type);
        return popup && popup->CurrentState() == EffectGUIBehaviourState::Visible;
    };
    Popups()->Show(WindowType::BloodOffer, WindowType::None, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return visible(WindowType::BloodOffer); }, 1.0));
    const auto offer = Popups()->TryGetActivePopup(WindowType::BloodOffer);
    TapOn(*offer, "_ApplyButton");
    ASSERT_TRUE(RunUntil([&] { return visible(WindowType::NoInternetPopup); }, 1.0)) << Journal();
    EXPECT_FALSE(Popups()->TryGetActivePopup(WindowType::LoaderPopup)) << "no loader without a connection";
    EXPECT_TRUE(visible(WindowType::BloodOffer)) << "the offer stays under the notice";

    const auto notice = Popups()->TryGetActivePopup(WindowType::NoInternetPopup);
    TapOn(*notice, "_CloseButton");
    ASSERT_TRUE(RunUntil([] { return !Popups()->TryGetActivePopup(WindowType::NoInternetPopup); }, 1.0));
    EXPECT_TRUE(visible(WindowType::BloodOffer)) << "the offer stays open to try again";
    Frames(30);
    TapOn(*offer, "_ApplyButton");  // and a second try brings the notice back
    EXPECT_TRUE(RunUntil([&] { return visible(WindowType::NoInternetPopup); }, 1.0)) << Journal();
    Popups()->HideAllActivePopups();
    EXPECT_TRUE(RunUntil([] { return Popups()->CountOfActivePopups() == 0; }, 1.0));
}

// A tap that closes a popup during its opening effect (its first 0.2 s) still closes it once it is
// visible, and the popup gives its banner lock back: the settings and social links backgrounds,
// the subscription reward's claim, the social-visit and free-weapon offers' apply buttons.
TEST_F(ScriptedBoutTest, APopupClosedByATapWhileItOpensClosesOnceVisible) {
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    // The offers open their links: to an opener that only answers, never to the desktop.
    engine::Application::SetUrlOpener([](const std::string&) { return true; });
    const struct Restore {
        ~Restore() { engine::Application::SetUrlOpener(nullptr); }
    } restore;
    const auto ads = GameServicesHub::AdvertisingManager();
    ASSERT_NE(ads, nullptr);
    const bool lockedBefore = ads->IsLocked(Modules::General::Abstraction::AdModule::Banner);
    // The panels' buttons are tapped. The dim takes no pointer while it fades in, so a background's
    // click is raised as its button raises it.
    const struct {
        WindowType type;
        const char* element;
        bool tapped;
    } cases[] = {{WindowType::SettingsPopup, "_Background", false},
                 {WindowType::SocialPopup, "_Background", false},
                 {WindowType::SubscriptionRewardPopup, "_ClaimButton", true},
                 {WindowType::SocialSubscriptionOffer, "_ApplyButton", true},
                 {WindowType::GetFreeWeaponInstagramOffer, "_ApplyButton", true}};
    for (const auto& item : cases) {
        SCOPED_TRACE(Ui::UiManager::WindowTypeName(item.type));
        Popups()->Show(item.type, WindowType::None, 0.0f);
        const auto popup = Popups()->TryGetActivePopup(item.type);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->CurrentState(), EffectGUIBehaviourState::Constructed);
        if (item.tapped) {
            TapOn(*popup, item.element);
        } else {
            Frames(2);
            TobbleTestSupport::WindowElements::Click(*popup, item.element);
        }
        EXPECT_NE(popup->CurrentState(), EffectGUIBehaviourState::Visible) << "the tap came while it opened";
        EXPECT_TRUE(
            RunUntil([&] { return popup->CurrentState() == EffectGUIBehaviourState::Destroyed; }, 2.0))
            << "state " << static_cast<int>(popup->CurrentState()) << Journal();
        EXPECT_EQ(Popups()->TryGetActivePopup(item.type), nullptr);
        EXPECT_EQ(ads->IsLocked(Modules::General::Abstraction::AdModule::Banner), lockedBefore)
            << "the banner lock is given back";
        Frames(10);
    }
}

// A clearing puts the bin's back behind the flying character: into the arena's world, drawn by the
// main camera where the HUD showed it, on the character's sorting layer below the character's
// parts; when the clearing ends the back is home on the HUD, on the interface layer.
TEST_F(ScriptedBoutTest, TheTrashBinsBackGoesBehindTheFlyingCharacterAndHome) {
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    const auto hud = std::dynamic_pointer_cast<Ui::Screens::Main::MainUi>(
        GameServicesHub::UiService()->ScreenManager()->ActiveScreen());
    ASSERT_TRUE(hud && hud->TrashBin() && hud->TrashBin()->Back());
    engine::SpriteRenderer* back = hud->TrashBin()->Back();
    const engine::Camera* ui = engine::GameObject::Find("UiCamera")->GetComponent<engine::Camera>();
    const engine::Camera* main = engine::Camera::Main();
    ASSERT_TRUE(ui != nullptr && main != nullptr);
    const auto drawnBy = [&back](const engine::Camera& camera) {
        return (camera.CullingMask() & (1 << back->GetGameObject().Layer())) != 0;
    };
    const engine::Transform* home = back->GetTransform().Parent();
    const engine::Vector3 onScreen = ui->WorldToScreenPoint(back->GetTransform().Position());
    EXPECT_EQ(back->SortingLayerName(), "UI");
    EXPECT_TRUE(drawnBy(*ui));

    Basement::GEvent::Call(Common::Events::CommonEvents::applyTrashBin);
    Frames(5);
    ASSERT_TRUE(hud->TrashBin()->IsClearing());
    EXPECT_EQ(back->SortingLayerName(), "Tobble");
    EXPECT_TRUE(drawnBy(*main) && !drawnBy(*ui)) << "in the arena's world";
    const engine::Vector3 inArena = main->WorldToScreenPoint(back->GetTransform().Position());
    EXPECT_NEAR(inArena.x, onScreen.x, 2.0f);
    EXPECT_NEAR(inArena.y, onScreen.y, 2.0f);
    int front = 1 << 30;
    for (auto* part : Character()->DataComponent()->GetComponentsInChildren<engine::SpriteRenderer>()) {
        EXPECT_EQ(part->SortingLayerID(), back->SortingLayerID()) << part->GetGameObject().Name();
        front = std::min(front, part->SortingOrder());
    }
    EXPECT_LT(back->SortingOrder(), front) << "behind every part of the character";

    ASSERT_TRUE(RunUntil([&hud] { return !hud->TrashBin()->IsClearing(); }, 5.0));
    EXPECT_EQ(back->SortingLayerName(), "UI");
    EXPECT_EQ(back->GetTransform().Parent(), home);
    EXPECT_TRUE(drawnBy(*ui) && !drawnBy(*main));
    const engine::Vector3 again = ui->WorldToScreenPoint(back->GetTransform().Position());
    EXPECT_NEAR(again.x, onScreen.x, 0.5f);
    EXPECT_NEAR(again.y, onScreen.y, 0.5f);
}

// The world is built at the scale the game's own distances measure in: the main camera shows
// WorldScale::CameraSize; the walls leave the evil Santa's entry and hold-off (4 and 3 units inside
// a wall) on their own side of the middle; the floor-to-roof height reaches the firecrackers' top
// tier (more than 11 units over the floor) with the string below it; the jetpack's fly-away height
// (25) lies above the top edge; the standing character keeps the share of the view it was drawn
// with, every part within the sizes the physics handles well; and gravity is the world's.
TEST_F(ScriptedBoutTest, TheWorldIsBuiltAtTheScaleTheGamesDistancesMeasureIn) {
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    using Common::Physics2D::WorldScale;
    using Game::Environment::SceneBounds;
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), WorldScale::CameraSize);
    EXPECT_EQ(engine::Physics2D::Gravity(), WorldScale::Gravity());

    EXPECT_GT(SceneBounds::CenterX() - SceneBounds::LeftX(), 4.0f + 3.0f);
    EXPECT_GT(SceneBounds::RightX() - SceneBounds::CenterX(), 4.0f + 3.0f);
    EXPECT_GT(SceneBounds::RoofY() - SceneBounds::FloorY(), 11.0f + 6.0f);
    const float top = camera->GetTransform().Position().y + camera->OrthographicSize();
    EXPECT_LT(top, 25.0f) << "the jetpack flies off above the top edge";

    // The head's top stood 2.15 design units over the floor of a view 10 high.
    const float headTop = PartPosition(TobbleBodyPartsEnum::Head).y + 0.27f * L - SceneBounds::FloorY();
    EXPECT_NEAR(headTop / (2.0f * camera->OrthographicSize()), 0.215f, 0.03f);
    auto* character = Character();
    ASSERT_NE(character, nullptr);
    for (const auto* part : character->Skeleton()->Parts()) {
        const auto* data = part->PartDataComponent();
        ASSERT_NE(data, nullptr);
        const engine::Vector3 size = data->collider2D->GetBounds().extents * 2.0f;
        SCOPED_TRACE(static_cast<int>(part->PartType()));
        EXPECT_GE(std::min(size.x, size.y), 0.1f);
        EXPECT_LE(std::max(size.x, size.y), 10.0f);
    }
}

}  // namespace
}  // namespace BoutTests
