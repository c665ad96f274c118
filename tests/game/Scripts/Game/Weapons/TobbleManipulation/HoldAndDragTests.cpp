#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Common/Physics2D/Trigger2DEnterSender.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/DragTarget.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleCatch.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleDragger.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleHold.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "tests/game/Scripts/Game/Weapons/TobbleManipulation/ManipulationFixture.h"

namespace ManipulationTests {
namespace {

using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::TobbleModule::FSM::TobbleStates;
using Game::Weapons::TobbleManipulation::DragTarget;
using Game::Weapons::TobbleManipulation::WeaponTobbleDragger;
using Game::Weapons::TobbleManipulation::WeaponTobbleHold;

constexpr double Frame = 1.0 / 60.0;

class HoldAndDragTest : public ManipulationFixture {
protected:
    void SetUp() override {
        ManipulationFixture::SetUp();
        SpawnCharacter();
        Run(1.0, Frame);
    }
    TobbleStates State() const { return tobble->TobbleFsm()->SelectedNode(); }
    int Pins() const {
        int count = 0;
        for (const auto* part : tobble->Skeleton()->Parts()) {
            count += part->PinJoint() != nullptr ? 1 : 0;
        }
        return count;
    }
    // A hold whose six pins stand 6 units above the parts they take.
    WeaponTobbleHold& MakeHold() {
        engine::GameObject* weapon = Create("Hold");
        auto* hold = weapon->AddComponent<WeaponTobbleHold>();
        auto pin = [&](TobbleBodyPartsEnum type) {
            engine::GameObject* target = Create("Pin", &weapon->GetTransform());
            const engine::Vector2 at = P(type).Position() + engine::Vector2(0.0f, 6.0f);
            target->GetTransform().SetPosition(engine::Vector3(at.x, at.y, 0.0f));
            return engine::Ref<engine::Transform>(&target->GetTransform());
        };
        hold->bodyJoint = pin(TobbleBodyPartsEnum::Body);
        hold->headJoint = pin(TobbleBodyPartsEnum::Head);
        hold->leftArmJoint = pin(TobbleBodyPartsEnum::LeftShoulder);
        hold->rightArmJoint = pin(TobbleBodyPartsEnum::RightShoulder);
        hold->leftLegJoint = pin(TobbleBodyPartsEnum::LeftShin);
        hold->rightLegJoint = pin(TobbleBodyPartsEnum::RightShin);
        return *hold;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame(Frame);
            Common::UpdaterSystem::Updater::Instance().CustomUpdate(static_cast<float>(Frame));
        }
    }
};

// The hold lays the character down and pins six parts; each pin target is half-way to its pin at
// 0.15 s and on it after the 0.3 s lead-in. A second hold starts nothing; the release lets the
// character fall free, and the pins go at the next physics step.
TEST_F(HoldAndDragTest, TheHoldLeadsSixPartsToTheirPinsAndReleases) {
    WeaponTobbleHold& hold = MakeHold();
    int held = 0;
    hold.OnHold.Add([&held] { ++held; });
    const engine::Vector2 from = P(TobbleBodyPartsEnum::Body).Position();
    const engine::Vector3 pin = hold.bodyJoint->Position();
    hold.Hold();
    hold.Hold();
    EXPECT_EQ(held, 1);
    EXPECT_EQ(State(), TobbleStates::ForcedLay);
    EXPECT_EQ(Pins(), 6);
    Frames(9);
    const engine::Vector2 half = Must(P(TobbleBodyPartsEnum::Body).PinJoint()).Target();
    EXPECT_NEAR(half.x, from.x + (pin.x - from.x) * 0.5f, 0.01f);
    EXPECT_NEAR(half.y, from.y + (pin.y - from.y) * 0.5f, 0.01f);
    Frames(20);
    EXPECT_NEAR(Must(P(TobbleBodyPartsEnum::Body).PinJoint()).Target().y, pin.y, 1e-4f);
    EXPECT_NEAR(P(TobbleBodyPartsEnum::Body).Position().y, pin.y, 0.5f) << "pulled up to the pin";
    hold.Release();
    EXPECT_EQ(State(), TobbleStates::InAir);
    Frames(2);
    EXPECT_EQ(Pins(), 0);
}

// A release during the lead-in lets it finish and then stops the pins; a hold destroyed while
// holding takes its pins with it and lets the character out of its forced lay.
TEST_F(HoldAndDragTest, AReleaseInTheLeadInAndADestroyedHoldLeaveNoPins) {
    WeaponTobbleHold& hold = MakeHold();
    hold.Hold();
    Frames(3);
    hold.Release();
    Frames(3);
    EXPECT_EQ(Pins(), 6) << "still leading in";
    Frames(20);
    EXPECT_EQ(Pins(), 0);

    WeaponTobbleHold& other = MakeHold();
    other.holdLerpDuaration = 0.0f;
    other.Hold();
    Frames(5);
    EXPECT_EQ(Pins(), 6);
    engine::Object::Destroy(&other.GetGameObject());
    Frames(2);
    EXPECT_EQ(Pins(), 0);
    EXPECT_NE(State(), TobbleStates::ForcedLay);
}

class DraggerTest : public HoldAndDragTest {
protected:
    void SetUp() override {
        HoldAndDragTest::SetUp();
        MakeSceneBounds(12.0f);
        config = PlainWeapon(2.0f);
        weapon = Create("Weapon")->AddComponent<Game::Weapons::WeaponItem>();
        weapon->Initialize("Dragger", config);
    }
    // A kinematic dragger whose trigger covers the character's Body.
    WeaponTobbleDragger& MakeDragger(float speed) {
        engine::GameObject* object = Create("Dragger");
        const engine::Vector2 at = P(TobbleBodyPartsEnum::Body).Position();
        object->GetTransform().SetPosition(engine::Vector3(at.x, at.y, 0.0f));
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* trigger = object->AddComponent<engine::BoxCollider2D>();
        trigger->SetSize({1.0f, 1.0f});
        trigger->SetIsTrigger(true);
        auto* dragger = object->AddComponent<WeaponTobbleDragger>();
        dragger->Body(body);
        dragger->speed = speed;
        dragger->frequency = 5.0f;
        dragger->Initialize(weapon, config);
        object->AddComponent<Common::Physics2D::Trigger2DEnterSender>()->triggers.emplace_back(dragger);
        return *dragger;
    }
    int Damages() const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), "WasDamaged Dragger"));
    }
    int Springs() const {
        int count = 0;
        for (const auto* part : tobble->Skeleton()->Parts()) {
            count += static_cast<int>(Must(part->PartDataComponent())
                                          .GetGameObject()
                                          .GetComponents<engine::SpringJoint2D>()
                                          .size());
        }
        return count;
    }

    std::shared_ptr<WeaponConfig> config;
    Game::Weapons::WeaponItem* weapon = nullptr;
};

// The dragger catches the part that enters, flies to wall points at its speed landing exactly on
// each, hurts once per arrival, lets go after 4 s and catches nothing for 2 s more.
TEST_F(DraggerTest, TheDraggerHurtsOncePerArrivalAndCoolsDownAfterItsHold) {
    WeaponTobbleDragger& dragger = MakeDragger(30.0f);
    Frames(2);
    ASSERT_NE(dragger.CatchJoint(), nullptr);
    EXPECT_EQ(Springs(), 1);
    int arrivals = 0;
    engine::Vector3 heading = dragger.DragPosition();
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        if (dragger.CatchJoint() != nullptr && !(dragger.DragPosition() == heading)) {
            ++arrivals;
            heading = dragger.DragPosition();
        }
    }
    EXPECT_GE(arrivals, 2);
    EXPECT_EQ(Damages(), arrivals);
    Frames(60);
    EXPECT_EQ(dragger.CatchJoint(), nullptr) << "released after 4 s";
    EXPECT_FALSE(dragger.CanCatch());
    EXPECT_EQ(Springs(), 0);
    EXPECT_FALSE(dragger.TryCatchTobble(P(TobbleBodyPartsEnum::Body).Rigidbody()));
    Frames(125);
    EXPECT_TRUE(dragger.CanCatch());
}

// Switched away mid-drag (the dragger destroyed), the character is let go, not left on a spring
// fixed to the world.
TEST_F(DraggerTest, ADraggerDestroyedMidDragLetsTheCharacterGo) {
    WeaponTobbleDragger& dragger = MakeDragger(30.0f);
    Frames(10);
    ASSERT_NE(dragger.CatchJoint(), nullptr);
    engine::Object::Destroy(&dragger.GetGameObject());
    Frames(300);
    EXPECT_EQ(Springs(), 0);
}

// The mouse tool: a press on a body drags it towards the mouse with a line from the held point to
// the mouse; the release ends the drag and hides the line.
TEST_F(DraggerTest, TheMouseDragToolDragsABodyWithALineWhileTheButtonIsDown) {
    engine::GameObject* box = Body("Box", "Default", {4.0f, 8.0f});
    auto* tool = Create("DragTool")->AddComponent<DragTarget>();
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto screen = [camera](engine::Vector2 world) {
        const engine::Vector3 at = camera->WorldToScreenPoint(engine::Vector3(world.x, world.y, 0.0f));
        return engine::Vector2(at.x, at.y);
    };
    engine::Input::SetMousePosition(screen({4.1f, 8.1f}));
    engine::Input::SetMouseButton(0, true);
    Frames(1);
    ASSERT_NE(tool->TargetJoint(), nullptr);
    EXPECT_EQ(&Must(tool->TargetJoint()).GetGameObject(), box);
    engine::Input::SetMousePosition(screen({-3.0f, 8.1f}));
    Frames(30);
    EXPECT_LT(Must(box->GetComponent<engine::Rigidbody2D>()).Position().x, 0.0f);
    ASSERT_TRUE(Must(tool->DragLine()).Enabled());
    EXPECT_NEAR(Must(tool->DragLine()).GetPosition(1).x, -3.0f, 0.05f);
    engine::Input::SetMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(tool->TargetJoint(), nullptr);
    EXPECT_FALSE(Must(tool->DragLine()).Enabled());
}

// The catch holds a body at its own position and follows it as it moves; destroyed, it lets go.
// The rigid-body hold freezes the first part that enters its trigger and no other until let go.
TEST_F(HoldAndDragTest, TheCatchFollowsItsPositionAndTheBodyHoldTakesTheFirstPartOnly) {
    engine::GameObject* crate = Body("Crate", "Default", {6.0f, 4.0f});
    crate->GetComponent<engine::Rigidbody2D>()->SetGravityScale(1.0f);
    engine::GameObject* hook = Create("Hook");
    hook->GetTransform().SetPosition(engine::Vector3(6.0f, 10.0f, 0.0f));
    auto* hookCatch = hook->AddComponent<Game::Weapons::TobbleManipulation::WeaponTobbleCatch>();
    hookCatch->Frequency = 5.0f;
    hookCatch->CatchTobble(crate->GetComponent<engine::BoxCollider2D>());
    EXPECT_TRUE(hookCatch->IsCatched());
    Frames(90);
    auto* crateBody = crate->GetComponent<engine::Rigidbody2D>();
    EXPECT_NEAR(Must(crateBody).Position().y, 10.0f, 0.5f);
    hook->GetTransform().SetPosition(engine::Vector3(10.0f, 10.0f, 0.0f));
    Frames(90);
    EXPECT_NEAR(Must(crateBody).Position().x, 10.0f, 0.5f);
    engine::Object::Destroy(hook);
    Frames(60);
    EXPECT_LT(Must(crateBody).Position().y, 5.0f) << "falls once let go";

    engine::GameObject* trap = Create("Trap");
    const engine::Vector2 foot = P(TobbleBodyPartsEnum::LeftFoot).Position();
    trap->GetTransform().SetPosition(engine::Vector3(foot.x, foot.y, 0.0f));
    trap->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    auto* hold = trap->AddComponent<Game::Weapons::TobbleManipulation::WeaponRigidBodyHold>();
    int actions = 0;
    hold->Action.Add([&actions] { ++actions; });
    Frames(3);
    ASSERT_EQ(hold->HoldPart(), &P(TobbleBodyPartsEnum::LeftFoot));
    EXPECT_TRUE(P(TobbleBodyPartsEnum::LeftFoot).Holded);
    EXPECT_EQ(actions, 1);
    trap->GetTransform().SetPosition(engine::Vector3(foot.x + 50.0f, foot.y, 0.0f));
    Frames(3);
    EXPECT_EQ(actions, 1);
    hold->Unhold();
    EXPECT_FALSE(P(TobbleBodyPartsEnum::LeftFoot).Holded);
    EXPECT_EQ(hold->HoldPart(), nullptr);
}

}  // namespace
}  // namespace ManipulationTests
