/*
 * Tests the gameplay side of presentation parts on a character in the booted game: a damaging
 * beam, a path-flying arrow, a hopping toy and a weapon that changes the character's settings. The
 * fixture installs the test weapons during set-up, and each test then boots through
 * BootToStandingCharacter, equips one weapon with Take and steps frames. Positions are set
 * relative to the character's body, so the tests don't depend on where it happens to stand. The
 * small static helpers look the character up anew on each call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/base/Json.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleStateSleepController.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponJumpToTobbleController.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponChangeTobbleTargetMovement.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponDamagingLineRenderer.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponSplineTrajectoryFlyer.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleAvoidanceArea.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleRespawnSettings.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleStateSettings.h"
#include "game/Scripts/Game/Weapons/Typical/MagicWeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "tests/game/Bout/BootedGameFixture.h"
#include "tests/game/Bout/TestWeapons.h"

namespace BoutTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::TobbleModule::Tobble;
using Game::TobbleModule::FSM::TobbleStates;
using namespace Game::Weapons::Misc;
constexpr float L = Common::Physics2D::WorldScale::Length;

// The booted game with the test weapons.
class WeaponPresentationBoutTest : public BootedGameFixture {
protected:
    void SetUp() override {
        BootedGameFixture::SetUp();
        // Must come before Boot, which each test starts through BootToStandingCharacter, so that
        // the game starts on the copied resources with the test category in its catalogue.
        TestWeapons::Install(folder);
    }
    // Null until the character service exists, and for as long as the service has no character.
    static Tobble* Character() {
        const auto characters = GameServicesHub::CharacterService();
        return characters ? characters->Tobble() : nullptr;
    }
    // Reports Dead when there is no character or no state machine yet, so a wait for Idle simply
    // goes on in that case.
    static TobbleStates State() {
        Tobble* character = Character();
        return character != nullptr && character->TobbleFsm() != nullptr
                   ? character->TobbleFsm()->SelectedNode()
                   : TobbleStates::Dead;
    }
    // Has no null check, so call it only after BootToStandingCharacter has succeeded.
    static engine::Vector2 Body() {
        const engine::Vector3 at = Character()->BodyPosition();
        return {at.x, at.y};
    }
    // Boots to the HUD with a standing character and switching enabled.
    bool BootToStandingCharacter() {
        Boot();
        // Both services must exist before the code below asks them for screens and the character.
        if (!RunUntilStarted(
                [] { return GameServicesHub::UiService() && GameServicesHub::CharacterService(); }, 10.0)) {
            // The fatal assertions can't be used in a method that returns bool. The failure is
            // recorded here, and the false result lets the caller's ASSERT_TRUE end the test.
            ADD_FAILURE() << "the start-up did not complete";
            return false;
        }
        const auto screens = GameServicesHub::UiService()->ScreenManager();
        const auto hud = [&screens] {
            return screens->ActiveScreenType() == Ui::UiManager::WindowType::MainUi;
        };
        // The HUD gets 2 seconds to appear by itself, and only the first-start screen is then
        // replaced by it.
        if (!RunUntil(hud, 2.0) &&
            screens->ActiveScreenType() == Ui::UiManager::WindowType::FirstStartSubscription) {
            screens->Show(Ui::UiManager::WindowType::MainUi, Ui::UiManager::WindowType::None, 0.0f);
        }
        if (Popups()->CountOfActivePopups() > 0) {
            Popups()->HideAllActivePopups();
        }
        // The two waits run in turn: switching is waited for only once the character stands idle,
        // so this takes up to 15 seconds in all. A failure of either ends the boot.
        if (!RunUntil([] { return Character() != nullptr && State() == TobbleStates::Idle; }, 10.0) ||
            !RunUntil([] { return GameServicesHub::WeaponSwitcher()->IsSwitchEnabled(); }, 5.0)) {
            ADD_FAILURE() << "no standing character or no switching";
            return false;
        }
        return true;
    }
    template <class T>
    static T* Take(const char* id) {
        T* part = TestWeapons::Take<T>(id);
        // One frame runs after the switch, so that tests read the weapon after its parts have had
        // a chance to act.
        Frame();
        return part;
    }
};

TEST_F(WeaponPresentationBoutTest, ABeamOnTheCharacterDamagesItAndPaysEveryFrame) {
    ASSERT_TRUE(BootToStandingCharacter());
    auto* beam = Take<WeaponDamagingLineRenderer>("Beam");
    ASSERT_NE(beam, nullptr);
    // Left of the body, its up axis turned to the left so that it shoots to the right.
    engine::Transform& ray = beam->GetTransform();
    // Four lengths away is inside the beam's reach of ten, so the character's body is what stops
    // it.
    ray.SetPosition({Body().x - 4.0f * L, Body().y, 0.0f});
    ray.SetEulerAngles({0.0f, 0.0f, 90.0f});
    int damages = 0;
    auto characters = GameServicesHub::CharacterService();
    characters->OnTobbleDamaged().Add(
        [&damages](const std::string& id, Game::DamageReceiver::IDamageSource*) {
            // Filtered by weapon id, so damage from any other source doesn't disturb the count.
            damages += id == "Beam" ? 1 : 0;
        });
    int paid = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // Read anew before each frame, so that the test counts the frames that paid and not the
        // sum paid.
        const float coins = GameServicesHub::CurrencyService()->SmallTokenAmount();
        Frame();
        paid += GameServicesHub::CurrencyService()->SmallTokenAmount() > coins ? 1 : 0;
    }
    // The count is exact: 30 frames must give 30 hits, neither a skipped frame nor two hits in
    // one.
    EXPECT_EQ(damages, 30);
    EXPECT_EQ(paid, 30);
    // The beam ends on the character: its hit point lies on the body's left side.
    EXPECT_LT(beam->GetDamagePos().x, Body().x);
    // Together with the line above, this puts the hit within two lengths to the left of the body's
    // centre.
    EXPECT_GT(beam->GetDamagePos().x, Body().x - 2.0f * L);
    // Point 1 is the far end of the line in the ray's local space, hence the conversion before it
    // is compared with the world hit point.
    const engine::Vector3 end = beam->GetGameObject().GetComponent<engine::LineRenderer>()->GetPosition(1);
    EXPECT_NEAR(ray.TransformPoint(end).x, beam->GetDamagePos().x, 1e-3f);
}

TEST_F(WeaponPresentationBoutTest, AnArrowFliesItsPathThenOnToTheWall) {
    ASSERT_TRUE(BootToStandingCharacter());
    auto* flyer = Take<WeaponSplineTrajectoryFlyer>("Arrow");
    ASSERT_NE(flyer, nullptr);
    const float y = Body().y + 4.0f * L;
    // The path climbs one length and comes down again. Measured straight, each leg is about 2.24
    // lengths, so at 10 lengths per second the path takes some 0.45 s, and the 5 s limit below
    // leaves ample time to reach the wall.
    flyer->Fly({{-4.0f * L, y, 0.0f}, {-2.0f * L, y + 1.0f * L, 0.0f}, {0.0f, y, 0.0f}});
    // Three points are passed in and the flyer holds six once it has started.
    EXPECT_EQ(flyer->CurrentPoints().size(), 6u);
    // While flying, the arrow is moved along its path and not by physics; the body becomes dynamic
    // again when the flight ends.
    EXPECT_EQ(flyer->rig->BodyType(), engine::RigidbodyType2D::Static);
    ASSERT_TRUE(RunUntil([flyer] { return !flyer->IsFlying(); }, 5.0));
    EXPECT_EQ(flyer->rig->BodyType(), engine::RigidbodyType2D::Dynamic);
    // Its last heading was to the right and down: it stopped at the right wall, above the floor.
    const engine::Vector3 at = flyer->GetTransform().Position();
    // The allowance covers the arrow's own size and how far it moves in a step.
    EXPECT_NEAR(at.x, Game::Environment::SceneBounds::RightX(), 2.0f * L);
    EXPECT_GT(at.y, Game::Environment::SceneBounds::FloorY());
}

TEST_F(WeaponPresentationBoutTest, AToyHopsTowardsTheCharacter) {
    ASSERT_TRUE(BootToStandingCharacter());
    auto* jump = Take<Game::Weapons::Controls::Physics::WeaponJumpToTobbleController>("Hop");
    ASSERT_NE(jump, nullptr);
    // Starting to the left of the character makes a hop towards it one with a positive horizontal
    // speed.
    jump->GetTransform().SetPosition({Body().x - 6.0f * L, Body().y, 0.0f});
    // Each hop rises and leans towards the character on the right.
    int hops = 0;
    // Holds the previous frame's state, so that a hop counts once, on the frame where its upward
    // speed first passes the threshold, and not on each frame of the climb.
    bool rising = false;
    RunUntil(
        [&] {
            const engine::Vector2 v = jump->targetRigidBody->Velocity();
            if (v.y > 1.0f * L && !rising) {
                ++hops;
                EXPECT_GT(v.x, 0.0f);
            }
            rising = v.y > 1.0f * L;
            // Never satisfied on purpose: the wait is used to watch every frame for the full 3
            // seconds, and its result is ignored.
            return false;
        },
        3.0);
    EXPECT_GE(hops, 2);
}

TEST_F(WeaponPresentationBoutTest, ASettingsWeaponHoldsTheCharacterUntilItGoes) {
    ASSERT_TRUE(BootToStandingCharacter());
    Tobble* character = Character();
    // The values before the switch are kept, so that the end of the test compares with what the
    // game really had and not with assumed defaults.
    const engine::Ref<engine::Transform> respawnBefore = character->RespawnTransform;
    const bool animatedBefore = character->AnimatedRespawn;
    const engine::Ref<engine::Transform> targetBefore =
        Game::Environment::SceneBounds::Instance()->targetPoint;
    auto* area = Take<WeaponTobbleAvoidanceArea>("Settings");
    ASSERT_NE(area, nullptr);
    // This reference and the area pointer belong to the active weapon, so neither may be used
    // after the next switch.
    engine::GameObject& root = GameServicesHub::WeaponSwitcher()->ActiveWeapon()->GetGameObject();
    // The respawn point, the animated respawn and the walk target are expected to be in place
    // after the single frame that Take runs.
    EXPECT_EQ(character->RespawnTransform.Get(), root.GetTransform().Find("RespawnPoint"));
    EXPECT_TRUE(character->AnimatedRespawn);
    EXPECT_EQ(Game::Environment::SceneBounds::Instance()->targetPoint.Get(),
              root.GetTransform().Find("WalkTarget"));
    // The forced sleep is given two more frames to show in the state machine.
    Frames(2);
    EXPECT_EQ(State(), TobbleStates::Sleep);
    EXPECT_FALSE(character->StateSleepController()->IsInterruptableWithTobbleDamaged());

    // Woken, standing and near the area, the character jumps away from it once.
    area->GetTransform().SetPosition({Body().x - 1.5f * L, Body().y, 0.0f});
    // Lifts the forced sleep while the weapon stays active, since the character has to be up
    // before it can jump away.
    root.GetComponentInChildren<WeaponTobbleStateSettings>()->DeactivateState();
    // The area's cooldown serves as the sign that the jump has happened. The 6 seconds include the
    // time to wake and stand up.
    ASSERT_TRUE(RunUntil([area] { return area->isCooldown; }, 6.0));

    // The next weapon replaces it (the finger would keep it in the arena).
    GameServicesHub::WeaponSwitcher()->ActivateWeapon("Arrow");
    Frames(2);
    // Replacing the weapon must undo each change it made, with the respawn and walk targets
    // pointing to the very same transforms as before.
    EXPECT_EQ(character->RespawnTransform.Get(), respawnBefore.Get());
    EXPECT_EQ(character->AnimatedRespawn, animatedBefore);
    EXPECT_EQ(Game::Environment::SceneBounds::Instance()->targetPoint.Get(), targetBefore.Get());
    EXPECT_TRUE(character->StateSleepController()->IsInterruptableWithTobbleDamaged());
}

}  // namespace
}  // namespace BoutTests
