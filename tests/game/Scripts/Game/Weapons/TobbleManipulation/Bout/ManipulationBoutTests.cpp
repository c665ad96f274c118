#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/physics2d/SpringJoint2D.h"
#include "game/Scripts/Game/DamageReceiver/IDamageReceiver.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleWeaponCaptureController.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "tests/game/Bout/BootedGameFixture.h"
#include "tests/game/Scripts/Game/Weapons/TobbleManipulation/Bout/TestWeaponRecords.h"

namespace ManipulationBoutTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::TobbleModule::Tobble;
using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::TobbleModule::FSM::TobbleStates;
using Game::TobbleModule::Parts::TobbleSkeletonPart;
using Ui::UiManager::WindowType;

// The booted game over the shipped resources plus the test weapons, held through the switcher.
class ManipulationBoutTest : public BoutTests::BootedGameFixture {
protected:
    void SetUp() override {
        BootedGameFixture::SetUp();
        TestWeaponRecords::Install(TOBBLE_RESOURCES, folder / "resources");
        TestWeaponRecords::Register();
        Game::TobbleModule::TobbleDamageController::WasDamaged().Add(
            [this](const std::string& id, Game::DamageReceiver::IDamageSource&) { damaged.push_back(id); });
    }

    static Tobble* Character() {
        const auto characters = GameServicesHub::CharacterService();
        return characters ? characters->Tobble() : nullptr;
    }
    static TobbleStates State() {
        Tobble* character = Character();
        return character != nullptr && character->TobbleFsm() != nullptr
                   ? character->TobbleFsm()->SelectedNode()
                   : TobbleStates::Dead;
    }
    static TobbleSkeletonPart& Part(TobbleBodyPartsEnum type) {
        return *Character()->Skeleton()->GetPart(type);
    }
    // The part's scene object; a logic_error for a part without one.
    static engine::GameObject& ObjectOf(const TobbleSkeletonPart& part) {
        auto* data = part.PartDataComponent();
        if (data == nullptr) {
            throw std::logic_error("a part without data");
        }
        return data->GetGameObject();
    }
    static auto Switcher() { return GameServicesHub::WeaponSwitcher(); }

    bool BootToStandingCharacter() {
        Boot();
        if (!RunUntilStarted(
                [] { return GameServicesHub::UiService() && GameServicesHub::CharacterService(); }, 10.0)) {
            ADD_FAILURE() << "the start-up did not complete";
            return false;
        }
        const auto screens = GameServicesHub::UiService()->ScreenManager();
        if (!RunUntil([&screens] { return screens->ActiveScreenType() == WindowType::MainUi; }, 2.0) &&
            screens->ActiveScreenType() == WindowType::FirstStartSubscription) {
            screens->Show(WindowType::MainUi, WindowType::None, 0.0f);
        }
        if (Popups()->CountOfActivePopups() > 0) {
            Popups()->HideAllActivePopups();
        }
        if (!RunUntil([] { return Character() != nullptr && State() == TobbleStates::Idle; }, 10.0)) {
            ADD_FAILURE() << "no standing character";
            return false;
        }
        return true;
    }
    // Takes the weapon through the switcher and answers its root.
    static engine::GameObject* Take(const std::string& id) {
        Switcher()->ActivateWeapon(id);
        Frames(2);
        auto* weapon = Switcher()->ActiveWeapon();
        return weapon != nullptr && weapon->Id() == id ? &weapon->GetGameObject() : nullptr;
    }
    static void MoveTo(engine::GameObject& object, engine::Vector2 at) {
        object.GetTransform().SetPosition(engine::Vector3(at.x, at.y, 0.0f));
    }
    static int Pins() {
        int count = 0;
        for (const auto* part : Character()->Skeleton()->Parts()) {
            count += part->PinJoint() != nullptr ? 1 : 0;
        }
        return count;
    }
    static int Springs() {
        int count = 0;
        for (const auto* part : Character()->Skeleton()->Parts()) {
            count += static_cast<int>(ObjectOf(*part).GetComponents<engine::SpringJoint2D>().size());
        }
        return count;
    }
    int Damages(const std::string& id) const {
        return static_cast<int>(std::count(damaged.begin(), damaged.end(), id));
    }

    std::vector<std::string> damaged;
};

// Held, the character lies pinned spread out above the floor; switched away, the hold's pins go
// with it and the character falls free. The dragger then catches it as it passes, drags it
// between the walls hurting it once per arrival, and lets it go when switched away mid-drag (to
// another weapon: taking the finger leaves the weapon object where it is).
TEST_F(ManipulationBoutTest, HeldThenDraggedThroughTheSwitcher) {
    ASSERT_TRUE(BootToStandingCharacter());
    engine::GameObject* holder = Take("Test Hold");
    ASSERT_NE(holder, nullptr);
    const engine::Vector2 start = Part(TobbleBodyPartsEnum::Body).Position();
    MoveTo(*holder, start + engine::Vector2(0.0f, 8.0f));
    auto* hold = holder->GetComponentInChildren<Game::Weapons::TobbleManipulation::WeaponTobbleHold>();
    ASSERT_NE(hold, nullptr);
    hold->Hold();
    RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(State(), TobbleStates::ForcedLay);
    EXPECT_EQ(Pins(), 6);
    EXPECT_NEAR(Part(TobbleBodyPartsEnum::Body).Position().y, start.y + 8.0f, 1.0f);
    EXPECT_LT(Part(TobbleBodyPartsEnum::LeftShoulder).Position().x + 2.0f,
              Part(TobbleBodyPartsEnum::RightShoulder).Position().x)
        << "the arms spread out";

    engine::GameObject* dragging = Take("Test Drag");
    ASSERT_NE(dragging, nullptr);
    Frames(2);
    EXPECT_EQ(Pins(), 0);
    EXPECT_NE(State(), TobbleStates::ForcedLay);
    auto* dragger =
        dragging->GetComponentInChildren<Game::Weapons::TobbleManipulation::WeaponTobbleDragger>();
    ASSERT_NE(dragger, nullptr);
    MoveTo(dragger->GetGameObject(), Part(TobbleBodyPartsEnum::Body).Position());
    ASSERT_TRUE(RunUntil([dragger] { return dragger->CatchJoint() != nullptr; }, 1.0));
    int arrivals = 0;
    engine::Vector3 heading = dragger->DragPosition();
    RunUntil(
        [&] {
            if (!(dragger->DragPosition() == heading)) {
                ++arrivals;
                heading = dragger->DragPosition();
            }
            return arrivals >= 2;
        },
        3.0);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(Damages("Test Drag"), arrivals);
    ASSERT_NE(dragger->CatchJoint(), nullptr);
    Take("Test Ray");
    Frames(2);
    EXPECT_EQ(Springs(), 0);
    // The dragger's last target height is random: a free character lands from wherever it was
    // let go, a hanging one would stay in the air.
    EXPECT_TRUE(
        RunUntil([] { return State() == TobbleStates::JustGrounded || State() == TobbleStates::Idle; }, 4.0))
        << "falls free, not hanging";
}

// A dart thrown at the character clings and counts as a weapon holding it; switched away, the dart
// goes and the count with it. A ray held on the Body hurts it at 0, 0.5, 1.0 and 1.5 s.
TEST_F(ManipulationBoutTest, ADartClingsAndARayHurtsOnItsPeriod) {
    ASSERT_TRUE(BootToStandingCharacter());
    engine::GameObject* weapon = Take("Test Cling");
    ASSERT_NE(weapon, nullptr);
    auto* dart = weapon->GetComponentInChildren<Game::Weapons::Typical::WeaponClingingItem>();
    ASSERT_NE(dart, nullptr);
    const engine::Vector2 body = Part(TobbleBodyPartsEnum::Body).Position();
    auto* dartBody = dart->GetGameObject().GetComponent<engine::Rigidbody2D>();
    dartBody->SetPosition(body + engine::Vector2(5.0f, 0.2f));
    dartBody->SetVelocity({-40.0f, 0.0f});
    ASSERT_TRUE(RunUntil([dart] { return dart->ClingJoint() != nullptr; }, 1.0));
    EXPECT_EQ(Character()->WeaponCapture()->Count(), 1);
    engine::GameObject* ray = Take("Test Ray");
    ASSERT_NE(ray, nullptr);
    Frames(2);
    EXPECT_EQ(Character()->WeaponCapture()->Count(), 0);

    auto* item = ray->GetComponentInChildren<Game::Weapons::Typical::WeaponPeriodicDamageItem>();
    auto* receiver =
        ObjectOf(Part(TobbleBodyPartsEnum::Body)).GetComponent<Game::DamageReceiver::IDamageReceiver>();
    ASSERT_TRUE(item != nullptr && receiver != nullptr);
    const float health = Character()->DamageController()->Health();
    item->StartApplyDamage(*receiver);
    RunUntil([] { return false; }, 2.5);
    EXPECT_EQ(Damages("Test Ray"), 4);
    EXPECT_LT(Character()->DamageController()->Health(), health);
}

// A plain killer knocks the character out under its weapon's id.
TEST_F(ManipulationBoutTest, APlainKillerKnocksTheCharacterOut) {
    ASSERT_TRUE(BootToStandingCharacter());
    engine::GameObject* weapon = Take("Test Kill");
    ASSERT_NE(weapon, nullptr);
    auto* killer = weapon->GetComponentInChildren<Game::Weapons::TobbleManipulation::WeaponTobbleKiller>();
    ASSERT_NE(killer, nullptr);
    std::string knockedOutBy;
    GameServicesHub::CharacterService()->OnTobbleKilled().Add(
        [&knockedOutBy](const std::string& id, const auto&) { knockedOutBy = id; });
    killer->StartManipulation();
    EXPECT_TRUE(Character()->DamageController()->IsKnockedDown());
    EXPECT_EQ(knockedOutBy, "Test Kill");
}

// The slicer takes the head off (its template has no mask record: the slices show nothing, the
// cut still happens), and the character is knocked out by the weapon's record.
TEST_F(ManipulationBoutTest, SlicingTheHeadKnocksTheCharacterOut) {
    ASSERT_TRUE(BootToStandingCharacter());
    engine::GameObject* weapon = Take("Test Slice");
    ASSERT_NE(weapon, nullptr);
    auto* slicer =
        weapon->GetComponentInChildren<Game::Weapons::TobbleManipulation::WeaponTobblePartSlicer>();
    ASSERT_NE(slicer, nullptr);
    bool knockedOut = false;
    GameServicesHub::CharacterService()->OnTobbleKilled().Add(
        [&knockedOut](const std::string& id, const auto&) { knockedOut = knockedOut || id == "Test Slice"; });
    TobbleSkeletonPart& head = Part(TobbleBodyPartsEnum::Head);
    slicer->Slice(&ObjectOf(head));
    EXPECT_TRUE(head.Cuted);
    EXPECT_EQ(slicer->LayerIncrementer(), 1);
    Frames(2);
    EXPECT_TRUE(knockedOut);
}

}  // namespace
}  // namespace ManipulationBoutTests
