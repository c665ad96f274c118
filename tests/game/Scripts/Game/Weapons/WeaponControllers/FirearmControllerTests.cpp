#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurret.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmMultiWeaponItemBase.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmSingleWeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmMultiWeaponTouchController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchControllerPhysics.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/MeleeWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/TrajectoryWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchControllersTable.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using Game::Weapons::Typical::FirearmMultiWeaponItemBase;
using Game::Weapons::Typical::FirearmSingleWeaponItem;
using Game::Weapons::WeaponControllers::FirearmMultiWeaponTouchController;
using Game::Weapons::WeaponControllers::FirearmWeaponControllerSettings;
using Game::Weapons::WeaponControllers::FirearmWeaponTouchController;
using Game::Weapons::WeaponControllers::WeaponControllerSettings;
using Game::Weapons::WeaponControllers::WeaponTouchControllersTable;

constexpr const char* GunSettings =
    R"("weaponControllerSettings": {{"$type": "FirearmWeaponControllerSettings", "isFlipTransformByDirectionX": {0},
        "rotateTransformByAim": true, "FirstShotDelay": {1}, "ActiveDuration": {2}, "InactiveDuration": {3}}})";

// A gun hanging from a grabbed body, as the animated guns are built: the grab point's body is also
// the gun's own body.
class HangingGun final
    : public engine::ComponentT<HangingGun, Game::Weapons::Typical::FirearmSingleWeaponItemBase> {
public:
    engine::Ref<engine::Transform> grab;
    engine::Transform* GrabTransform() const override { return grab.Get(); }
    engine::Rigidbody2D* WeaponItemRigidbody() const override {
        return grab.Get() != nullptr ? grab.Get()->GetGameObject().GetComponent<engine::Rigidbody2D>()
                                     : nullptr;
    }
};

class FirearmControllerTest : public ControllerFixture {
protected:
    // A gun item with the record built from the settings and durability; no camera, so screen
    // positions are world positions.
    FirearmSingleWeaponItem& Gun(const std::string& settings,
                                 const std::string& durability = R"({"$type": "FirearmDurabilityConfig"})") {
        config = Weapon("{" + settings + R"(, "durabilityConfig": )" + durability + "}");
        engine::GameObject* object = Create("Gun");
        auto* item = object->AddComponent<FirearmSingleWeaponItem>();
        item->Initialize("Gun", config);
        return *item;
    }
    FirearmWeaponTouchController& Control(FirearmSingleWeaponItem& item) {
        controller = std::make_shared<FirearmWeaponTouchController>();
        controller->Initialize(&item, config->WeaponControllerSettings());
        return *controller;
    }
    static std::string Settings(bool flip, float first = 0.0f, float active = 0.0f, float inactive = 0.0f) {
        return engine::Format(GunSettings, flip ? "true" : "false", first, active, inactive);
    }

    std::shared_ptr<WeaponConfig> config;
    std::shared_ptr<FirearmWeaponTouchController> controller;
};

// The table picks the firearm controller for single-barrel firearm settings only; a wrong item or
// settings kind is refused with its message and leaves the controller out of the touch service.
TEST_F(FirearmControllerTest, TheTablePicksTheFirearmControllerAndWrongKindsAreRefusedUnregistered) {
    const auto table = WeaponTouchControllersTable::Factories();
    auto make = [&table](const WeaponControllerSettings& settings) {
        const auto found = table.find(std::type_index(typeid(settings)));
        return found != table.end() ? found->second(settings) : nullptr;
    };
    FirearmSingleWeaponItem& gun = Gun(Settings(false));
    const auto single = make(*config->WeaponControllerSettings());
    ASSERT_NE(dynamic_cast<FirearmWeaponTouchController*>(single.get()), nullptr);
    single->Initialize(&gun, config->WeaponControllerSettings());
    EXPECT_TRUE(static_cast<FirearmWeaponTouchController&>(*single).Registered());
    single->Deinitialize();
    EXPECT_FALSE(static_cast<FirearmWeaponTouchController&>(*single).Registered());
    EXPECT_NE(
        dynamic_cast<FirearmMultiWeaponTouchController*>(
            make(
                *Weapon(
                     R"({"weaponControllerSettings": {"$type": "FirearmWeaponControllerSettings", "isMulti": true}})")
                     ->WeaponControllerSettings())
                .get()),
        nullptr);
    // The trajectory settings have their own entry (their controller's tests are in
    // TrajectoryControllerTests.cpp).
    EXPECT_NE(make(Game::Weapons::WeaponControllers::TrajectoryWeaponControllerSettings()), nullptr);

    struct Case {
        bool plainItem;
        std::shared_ptr<WeaponControllerSettings> settings;
        const char* message;
    };
    const Case cases[] = {
        {true, config->WeaponControllerSettings(),
         "WeaponTouchContriller Item is not FirearmSingleWeaponItemBase"},
        {false, std::make_shared<Game::Weapons::WeaponControllers::MeleeWeaponControllerSettings>(),
         "WeaponTouchContriller Settings is not FirearmWeaponControllerSettings"},
        {false, nullptr, "WeaponTouchContriller Settings is not FirearmWeaponControllerSettings"},
    };
    auto* plain = Create("Plain")->AddComponent<Game::Weapons::WeaponItem>();
    for (const Case& c : cases) {
        FirearmWeaponTouchController refused;
        try {
            refused.Initialize(c.plainItem ? plain : &gun, c.settings);
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const engine::InvalidCastException& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_FALSE(refused.Registered()) << c.message;
    }
}

// The touch start moves the gun under the finger and aims: straight down without a character; at
// the Body part with it, mirrored (scale -1, right axis the negated aim) when the part is to the left.
TEST_F(FirearmControllerTest, TheStartAimsDownWithoutCharacterAndFlipsTowardsACharacterOnTheLeft) {
    FirearmSingleWeaponItem& gun = Gun(Settings(true));
    FirearmWeaponTouchController& control = Control(gun);
    EXPECT_EQ(control.StartTouch(0, {2.0f, 3.0f}), &control);
    EXPECT_TRUE(control.Touched());
    EXPECT_EQ(control.AimVector(), engine::Vector2(0.0f, -1.0f));
    EXPECT_EQ(gun.GetTransform().Position(), engine::Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_EQ(gun.GetTransform().LocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(engine::Vector3::Distance(gun.GetTransform().Right(), engine::Vector3(0.0f, -1.0f, 0.0f)) <
                1e-4f);
    control.EndTouch(0, {2.0f, 3.0f});

    SpawnCharacter();
    const engine::Vector2 body = P(Game::TobbleModule::TobbleBodyPartsEnum::Body).Position();
    const engine::Vector2 finger = body + engine::Vector2(3.0f, 1.0f);
    control.StartTouch(0, finger);
    EXPECT_EQ(control.AimVector(), body - finger);
    EXPECT_EQ(gun.GetTransform().LocalScale(), engine::Vector3(-1.0f, 1.0f, 1.0f));
    const engine::Vector2 back = (finger - body).Normalized();
    EXPECT_TRUE(engine::Vector3::Distance(gun.GetTransform().Right(), engine::Vector3(back.x, back.y, 0.0f)) <
                1e-4f);
}

// The physics variant moves the grabbed body under the finger and turns it at the live part nearest
// the finger, flipping the gun only once that part lies more than 3 units past the finger; the gun's
// touch-turret marks show while the finger is down.
TEST_F(FirearmControllerTest, ThePhysicsVariantMovesTheGrabbedBodyAndFlipsOnlyPastThreeUnits) {
    using Game::Weapons::WeaponControllers::FirearmWeaponTouchControllerPhysics;
    config = Weapon("{" + Settings(true) + R"(, "durabilityConfig": {"$type": "FirearmDurabilityConfig"}})");
    engine::GameObject* object = Create("HangingGun");
    auto* gun = object->AddComponent<HangingGun>();
    engine::GameObject* grab = Create("Grab", &object->GetTransform());
    auto* body = grab->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    gun->grab = &grab->GetTransform();
    engine::GameObject* picture = Create("Picture", &grab->GetTransform());
    gun->revertRoot = &picture->GetTransform();
    engine::GameObject* turret = Create("Turret", &object->GetTransform());
    auto* touchTurret = turret->AddComponent<Game::Weapons::Touch::TouchTurret::WeaponTouchTurret>();
    engine::GameObject* mark = Create("TouchMark", &turret->GetTransform());
    touchTurret->activateByTouch = &mark->GetTransform();
    gun->Fill();
    gun->Initialize("Gun", config);
    auto control = std::make_shared<FirearmWeaponTouchControllerPhysics>();
    control->Initialize(gun, config->WeaponControllerSettings());
    EXPECT_EQ(control->GrabRigidbody(), body);
    EXPECT_FALSE(mark->ActiveSelf());

    control->StartTouch(0, {1.0f, 0.5f});
    EXPECT_EQ(control->AimVector(), engine::Vector2(0.0f, -1.0f)) << "no character: straight down";
    EXPECT_TRUE(mark->ActiveSelf());
    RunFrames(2);
    EXPECT_LT((body->Position() - engine::Vector2(1.0f, 0.5f)).Magnitude(), 1e-3f);

    SpawnCharacter();
    parts->nearest = &P(Game::TobbleModule::TobbleBodyPartsEnum::Body);
    const engine::Vector2 part = parts->nearest->Position();
    control->UpdateTouch(0, part + engine::Vector2(2.5f, 0.0f));
    RunFrames(2);
    EXPECT_EQ(picture->GetTransform().LocalScale().x, 1.0f) << "2.5 units past: no flip";
    const engine::Vector2 v = part - gun->GetWeaponStartAimPosition();
    EXPECT_NEAR(body->Rotation(), std::atan2(v.y, v.x) * 57.29578f, 0.01f) << "turned at the part";
    const engine::Vector2 direction = control->GetWeaponItemRotation();
    const float radians = body->Rotation() / 57.29578f;
    EXPECT_NEAR(direction.x, std::cos(radians), 1e-4f);
    EXPECT_NEAR(direction.y, std::sin(radians), 1e-4f);
    control->UpdateTouch(0, part + engine::Vector2(3.5f, 0.0f));
    RunFrames(2);
    EXPECT_EQ(picture->GetTransform().LocalScale().x, -1.0f) << "3.5 units past: flipped";

    control->EndTouch(0, part);
    EXPECT_FALSE(control->Touched());
    EXPECT_FALSE(mark->ActiveSelf());
    control->Deinitialize();
}

// While held the gun turns by 0.005 of the finger's pixel motion, mirrored when it aims left, and
// not at all while no finger is on the screen.
TEST_F(FirearmControllerTest, HoldingTurnsTheGunByThePixelMotionMirroredWhenAimingLeft) {
    SpawnCharacter();
    FirearmSingleWeaponItem& gun = Gun(Settings(true));
    FirearmWeaponTouchController& control = Control(gun);
    const engine::Vector2 body = P(Game::TobbleModule::TobbleBodyPartsEnum::Body).Position();
    const engine::Vector2 finger = body + engine::Vector2(3.0f, 0.0f);
    control.StartTouch(0, finger);
    const engine::Vector3 before = gun.GetTransform().Right();
    control.UpdateTouch(0, finger);  // no touch on the screen
    EXPECT_TRUE(engine::Vector3::Distance(gun.GetTransform().Right(), before) < 1e-5f);
    engine::Input::FingerDown(0, {100.0f, 100.0f});
    RunFrame();
    engine::Input::FingerMove(0, {100.0f, 140.0f});
    RunFrame();
    control.UpdateTouch(0, finger);
    // Aiming left (s = -1): right axis + (0, -0.2) from (1, 0) after the flip's negation.
    const engine::Vector3 expected = (before + engine::Vector3(0.0f, -40.0f * 0.005f, 0.0f)).Normalized();
    EXPECT_TRUE(engine::Vector3::Distance(gun.GetTransform().Right(), expected) < 1e-4f)
        << gun.GetTransform().Right().y << " vs " << expected.y;
    engine::Input::FingerUp(0, {100.0f, 140.0f});
    RunFrame();
}

// The end refills the burst of the gun, forgets every shot counter, hides the preview and tells the
// gun, which stops firing.
TEST_F(FirearmControllerTest, TheEndRefillsTheBurstForgetsTheCountersAndStopsFiring) {
    FirearmSingleWeaponItem& gun = Gun(Settings(false));
    engine::GameObject* preview = Create("Preview");
    gun.predictor =
        preview->AddComponent<Game::Weapons::Touch::TouchTurret::WeaponTouchTurretTrajectoryPredictor>();
    FirearmWeaponTouchController& control = Control(gun);
    std::vector<bool> manipulation;
    gun.OnWeaponManipulationStarted.Add(
        [&manipulation](bool started, bool) { manipulation.push_back(started); });
    control.StartTouch(0, {0.0f, 0.0f});
    EXPECT_TRUE(gun.Firing());
    control.UpdateTouch(0, {1.0f, 0.0f});
    EXPECT_TRUE(preview->ActiveSelf());
    journal.clear();
    control.EndTouch(0, {1.0f, 0.0f});
    EXPECT_EQ(journal, (Journal{"burst refill Gun -1", "counters reset"}));
    EXPECT_FALSE(preview->ActiveSelf());
    EXPECT_FALSE(control.Touched());
    EXPECT_FALSE(gun.Firing());
    EXPECT_EQ(manipulation, (std::vector<bool>{true, false}));
    // A second start and end swap the handlers again: one report each.
    control.StartTouch(0, {0.0f, 0.0f});
    control.EndTouch(0, {0.0f, 0.0f});
    EXPECT_EQ(manipulation, (std::vector<bool>{true, false, true, false}));
}

// With 0.2 / 0.1 / 0.3 s the held gun shoots at 0.3, 0.7 and 1.1 s (within a frame at 60 Hz),
// though the record keeps the default reload time of 100 s and game time is still under 2 s.
TEST_F(FirearmControllerTest, AHeldGunShootsOnItsCadenceFromTheFirstSecondOfGameTime) {
    FirearmSingleWeaponItem& gun = Gun(Settings(false, 0.2f, 0.1f, 0.3f));
    FirearmWeaponTouchController& control = Control(gun);
    const double start = engine::Time::GameTimeAsDouble();
    ASSERT_LT(start, 2.0);
    control.StartTouch(0, {0.0f, 0.0f});
    RunFrames(72, 1.0 / 60.0);
    ASSERT_EQ(cooldowns->shotTimes.size(), 3u);
    const double expected[] = {0.3, 0.7, 1.1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(cooldowns->shotTimes[i] - start, expected[i], 1.0 / 60.0 + 1e-6) << "shot " << i;
        EXPECT_GE(cooldowns->shotTimes[i] - start, expected[i] - 1e-6) << "shot " << i;
    }
}

// A charge ended by a shot keeps the gun silent for the reload time, also across a lift and a new
// touch; a burst end for the burst cooldown. Both windows use game time.
TEST_F(FirearmControllerTest, ChargeAndBurstEndsSilenceTheGunAcrossALift) {
    FirearmSingleWeaponItem& gun =
        Gun(Settings(false, 0.0f, 0.05f, 0.05f),
            R"({"$type": "FirearmDurabilityConfig", "reloadTime": 2, "shotsInCharge": 4,
                                           "shotsInBurst": 2, "burstCooldownTime": 1})");
    cooldowns->sizes["Gun"] = {4, 2};
    FirearmWeaponTouchController& control = Control(gun);
    control.StartTouch(0, {0.0f, 0.0f});
    Run(0.5, 0.01);
    // Two shots, then the burst cooldown.
    ASSERT_EQ(cooldowns->shotTimes.size(), 2u);
    EXPECT_TRUE(gun.IsOnBurstCooldown());
    Run(0.9, 0.01);
    ASSERT_EQ(cooldowns->shotTimes.size(), 4u) << "the burst cooldown ended after 1 s";
    EXPECT_TRUE(gun.IsOnRecharge());
    const double chargeEnd = cooldowns->shotTimes.back();
    control.EndTouch(0, {0.0f, 0.0f});
    control.StartTouch(0, {0.0f, 0.0f});
    Run(1.5, 0.01);
    EXPECT_EQ(cooldowns->shotTimes.size(), 4u) << "silent while reloading";
    Run(1.0, 0.01);
    ASSERT_GT(cooldowns->shotTimes.size(), 4u);
    EXPECT_GE(cooldowns->shotTimes[4] - chargeEnd, 2.0);
    EXPECT_LT(cooldowns->shotTimes[4] - chargeEnd, 2.0 + 0.05 + 0.03);
}

// Three barrels: finger 5 drives the third; only the multi controller takes fingers (at the item's
// priority); lifting one of two fingers reports the manipulation as still going, the second its end.
TEST_F(FirearmControllerTest, FingersDriveTheirBarrelsThroughTheMultiControllerAlone) {
    config = Weapon(R"({"durabilityConfig": {"$type": "FirearmDurabilityConfig"}, )" + Settings(false) + "}");
    engine::GameObject* triple = Create("Triple");
    auto* gun = triple->AddComponent<FirearmMultiWeaponItemBase>();
    gun->SetPriority(7);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* barrel = engine::GameObject::Create("Barrel", &triple->GetTransform());
        gun->WeaponItems.emplace_back(barrel->AddComponent<FirearmSingleWeaponItem>());
        gun->startDelays.push_back(0.25f * static_cast<float>(i));
        barrel->SetActive(false);  // shown while a finger drives it
    }
    gun->Initialize("Triple", config);
    EXPECT_EQ(gun->WeaponItems[2]->Index(), 2);
    EXPECT_EQ(gun->WeaponItems[2]->StartDelay, 0.5f);
    FirearmMultiWeaponTouchController multi;
    multi.Initialize(gun, config->WeaponControllerSettings());
    EXPECT_TRUE(multi.Registered());
    EXPECT_EQ(multi.Priority(), 7);
    ASSERT_EQ(multi.SingleControllers().size(), 3u);
    for (const auto& barrel : multi.SingleControllers()) {
        EXPECT_FALSE(barrel->Registered());
        EXPECT_EQ(barrel->Priority(), 0);
    }
    std::vector<bool> reports;
    gun->OnWeaponManipulationStarted.Add([&reports](bool started, bool) { reports.push_back(started); });
    EXPECT_EQ(multi.StartTouch(5, {1.0f, 1.0f}), &multi);
    EXPECT_TRUE(multi.SingleControllers()[2]->Touched());
    EXPECT_FALSE(multi.SingleControllers()[0]->Touched());
    multi.StartTouch(0, {2.0f, 1.0f});
    multi.EndTouch(5, {1.0f, 1.0f});
    EXPECT_FALSE(gun->WeaponItems[2]->GetGameObject().ActiveSelf());
    multi.EndTouch(0, {2.0f, 1.0f});
    EXPECT_EQ(reports, (std::vector<bool>{true, true, true, false}));
    // Fewer start delays than barrels is a template fault.
    gun->startDelays.pop_back();
    EXPECT_THROW(gun->Initialize("Triple", config), engine::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace ControllerTests
