/*
 * Throws grenades by simulated touches in the booted game and follows the outcome through the
 * character's state, health, coins, scorch marks and popups. BootToIdle must come first, then the
 * grenade is activated, and ThrowOverTheCharacter makes one throw. The helpers read the live game
 * at each call, so values to be compared later are copied before the throw. Game events set local
 * flags, and the tests run frames until a flag turns or the time is up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponExplosiveItem.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "tests/game/Bout/BootedGameFixture.h"

namespace BoutTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::TobbleModule::FSM::TobbleStates;
using Game::Weapons::Typical::WeaponExplosiveItem;
using Ui::UiManager::WindowType;

// The grenades in the booted game, thrown with the mouse through the real switcher and the throwing
// controller.
class GrenadeBoutTest : public BootedGameFixture {
protected:
    // Heights and speeds in these tests are multiples of this length, so they follow the world's
    // scale.
    static constexpr float L = Common::Physics2D::WorldScale::Length;

    static Game::TobbleModule::Tobble* Character() {
        const auto characters = GameServicesHub::CharacterService();
        return characters ? characters->Tobble() : nullptr;
    }
    // Without a character or its state machine the answer is Dead, so a wait for Idle goes on
    // instead of ending too early.
    static TobbleStates State() {
        auto* character = Character();
        auto* fsm = character != nullptr ? character->TobbleFsm() : nullptr;
        return fsm != nullptr ? fsm->SelectedNode() : TobbleStates::Dead;
    }
    static float Health() {
        auto* character = Character();
        auto* damage = character != nullptr ? character->DamageController() : nullptr;
        return damage != nullptr ? damage->Health() : -1.0f;
    }
    static float Coins() {
        const auto currency = GameServicesHub::CurrencyService();
        return currency ? currency->SmallTokenAmount() : -1.0f;
    }
    static engine::Vector2 Body() {
        auto* character = Character();
        auto* part =
            character != nullptr ? character->Skeleton()->GetPart(TobbleBodyPartsEnum::Body) : nullptr;
        return part != nullptr ? part->Position() : engine::Vector2();
    }
    // Touches are given in screen coordinates, so a world position has to pass through the main
    // camera first.
    static engine::Vector2 Screen(engine::Vector2 world) {
        const engine::Camera* camera = engine::Camera::Main();
        const engine::Vector3 at =
            camera != nullptr ? camera->WorldToScreenPoint({world.x, world.y, 0.0f}) : engine::Vector3();
        return {at.x, at.y};
    }
    // Searches the scene anew at each call, so a grenade that has gone is no longer counted.
    static std::vector<WeaponExplosiveItem*> Grenades() {
        return engine::Object::FindObjectsOfType<WeaponExplosiveItem>();
    }

    void BootToIdle() {
        Boot();
        ASSERT_TRUE(RunUntilStarted(
            [] { return GameServicesHub::UiService() && GameServicesHub::CharacterService(); }, 10.0));
        const auto screens = GameServicesHub::UiService()->ScreenManager();
        const auto hud = [&screens] { return screens->ActiveScreenType() == WindowType::MainUi; };
        // The main screen gets two seconds to appear by itself. If the first-start subscription
        // screen is up instead, it is replaced; with some other screen nothing is forced.
        if (!RunUntil(hud, 2.0) && screens->ActiveScreenType() == WindowType::FirstStartSubscription) {
            screens->Show(WindowType::MainUi, WindowType::None, 0.0f);
        }
        if (Popups()->CountOfActivePopups() > 0) {
            Popups()->HideAllActivePopups();
        }
        ASSERT_TRUE(RunUntil([] { return Character() != nullptr && State() == TobbleStates::Idle; }, 10.0));
    }

    // A click of the mouse (no drag) high over the character: the grenade is made where the finger
    // pressed and falls onto it.
    static void ThrowOverTheCharacter() {
        // Worked out once and used for press and release alike, so the touch does not become a
        // drag even if the character moves during the two frames between them.
        const engine::Vector2 at = Screen(Body() + engine::Vector2(0.0f, 5.0f * L));
        engine::Input::FingerDown(0, at);
        Frames(2);
        engine::Input::FingerUp(0, at);
        // Lets the game handle the release, so that callers can look for the grenade straight
        // away.
        Frame();
    }

    // Parts keeping the grenade's scorch mark.
    static int MarkedParts(const std::string& weaponId) {
        int marked = 0;
        for (auto* part : Character()->Skeleton()->Parts()) {
            // The key is the mark's name, a space and the weapon's id, as in "FireScorchMarkData
            // Grenade". A part counts as one while a countdown exists under that key.
            marked += part->DamageMarks().Countdown("FireScorchMarkData " + weaponId) != nullptr ? 1 : 0;
        }
        return marked;
    }
};

// A thrown grenade blows 2.5 s later: the character loses health once, its parts are pushed and
// scorched, the bout pays coins. One thrown into the bin first never blows.
TEST_F(GrenadeBoutTest, AThrownGrenadeBlowsAfterItsFuseAndOneBinnedFirstNever) {
    BootToIdle();
    // A failed ASSERT inside BootToIdle leaves only that function, so the test has to stop itself
    // here.
    if (HasFatalFailure()) {
        return;
    }
    GameServicesHub::WeaponSwitcher()->ActivateWeapon("Grenade");
    ASSERT_NE(GameServicesHub::WeaponSwitcher()->ActiveWeapon(), nullptr);
    ASSERT_TRUE(RunUntil([] { return State() == TobbleStates::Idle; }, 10.0));
    int healthChanges = 0;
    engine::Delegate<void()> onHealth([&healthChanges] { ++healthChanges; });
    Game::TobbleModule::TobbleDamageController::HealthChanged() += onHealth;
    const float health = Health();
    const float coins = Coins();

    ThrowOverTheCharacter();
    ASSERT_EQ(Grenades().size(), 1u);
    bool exploded = false;
    const double thrown = Now();
    double explodedAt = 0.0;
    // Index 0 is the grenade just thrown, since the assertion above found exactly one.
    Grenades()[0]->OnExploded.Add([&] {
        exploded = true;
        explodedAt = Now();
    });
    float fastest = 0.0f;
    // Half a second more than the expected fuse. The result is not used here, because the flag is
    // asserted once the health handler is off.
    RunUntil([&] { return exploded; }, 3.0);
    // Each part may reach its top speed in a different frame, so the highest value is kept over
    // three samples, the first taken before another frame has run.
    for (int i = 0; i < 3; ++i) {
        for (auto* part : Character()->Skeleton()->Parts()) {
            fastest = std::max(fastest, part->Rigidbody()->Velocity().Magnitude());
        }
        Frame();
    }
    // Health changes from the second throw are not to be counted.
    Game::TobbleModule::TobbleDamageController::HealthChanged() -= onHealth;
    ASSERT_TRUE(exploded);
    // The tolerance equals three frames of 1/60 s: a blast from 2.45 to 2.55 s after the throw
    // helper returned passes.
    EXPECT_NEAR(explodedAt - thrown, 2.5, 0.05);
    EXPECT_EQ(healthChanges, 1) << "one damage for the whole character";
    EXPECT_LT(Health(), health);
    EXPECT_GT(Coins(), coins) << "the hit pays";
    EXPECT_GT(fastest, 5.0f * L) << "the blast throws the parts";
    EXPECT_GE(MarkedParts("Grenade"), 5) << "every part the blast reached is scorched";
    Frames(2);
    EXPECT_TRUE(Grenades().empty()) << "the grenade is gone";

    // Thrown, then binned at once (a click on the trash bin clears the arena): no blast follows.
    ASSERT_TRUE(RunUntil([] { return State() == TobbleStates::Idle; }, 10.0));
    ThrowOverTheCharacter();
    ASSERT_EQ(Grenades().size(), 1u);
    bool binnedExploded = false;
    Grenades()[0]->OnExploded.Add([&binnedExploded] { binnedExploded = true; });
    Basement::GEvent::Call(Common::Events::CommonEvents::applyTrashBin);
    // The condition never holds, so this simply plays 3.5 s, about 210 frames and one second
    // beyond the fuse.
    RunUntil([] { return false; }, 3.5);
    EXPECT_TRUE(Grenades().empty()) << "it flew to the bin";
    EXPECT_FALSE(binnedExploded) << "a binned grenade never blows";
}

// Grenades until the knock-out: the head explosion plays (the head is torn off), then the KO popup.
TEST_F(GrenadeBoutTest, AGrenadeKnockOutPlaysTheHeadExplosionThenTheKoPopup) {
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    GameServicesHub::WeaponSwitcher()->ActivateWeapon("Grenade");
    bool fatality = false;
    engine::Delegate<void()> onFatality([&fatality] { fatality = true; });
    Game::TobbleModule::TobbleDamageController::OnFatalityStarting() += onFatality;
    bool killed = false;
    // Each kill overwrites the flag, so it tells whether the latest one was credited to the
    // grenade.
    engine::Delegate<void(const std::string&,
                          const Game::TobbleModule::TobbleDamageController::WeaponConfigPtr&)>
        onKilled([&killed](const std::string& id, const auto&) { killed = id == "Grenade"; });
    Game::TobbleModule::TobbleDamageController::WasKilled() += onKilled;
    bool koBeforeFatality = false;
    // At most twelve throws, ending once the fatality starts. If the character is not idle within
    // five seconds, the grenade is thrown all the same.
    for (int throws = 0; throws < 12 && !fatality; ++throws) {
        RunUntil([] { return State() == TobbleStates::Idle; }, 5.0);
        ThrowOverTheCharacter();
        RunUntil([&] { return fatality || Grenades().empty(); }, 4.0);
        // Stays true once a round has ended with the kill reported but no fatality begun, so a
        // wrong order in an early round is not lost.
        koBeforeFatality = koBeforeFatality || (killed && !fatality);
    }
    ASSERT_TRUE(fatality) << "health " << Health();
    EXPECT_FALSE(koBeforeFatality);
    EXPECT_FALSE(Visible(WindowType::Ko)) << "the popup waits for the fatality";
    ASSERT_TRUE(
        RunUntil([] { return Character()->Skeleton()->GetPart(TobbleBodyPartsEnum::Head)->Cuted; }, 2.0))
        << "the head is torn off";
    // These four seconds begin only after the head has come off.
    EXPECT_TRUE(RunUntil([] { return Visible(WindowType::Ko); }, 4.0)) << "then the KO popup";
    EXPECT_TRUE(killed);
    Game::TobbleModule::TobbleDamageController::OnFatalityStarting() -= onFatality;
    Game::TobbleModule::TobbleDamageController::WasKilled() -= onKilled;
}

}  // namespace
}  // namespace BoutTests
