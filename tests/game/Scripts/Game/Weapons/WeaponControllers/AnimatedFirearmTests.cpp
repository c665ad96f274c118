#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Weapons/AnimatedPistolContent.h"
#include "content/Builders/Weapons/WeaponEffectsContent.h"
#include "engine/anim/timeline/PlayState.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolManager.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmWeaponItemAnimated.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/BulletInitializer.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/BulletLauncher.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponRecordChecks.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchController.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using Content::AnimatedPistolContent;
using Game::Weapons::Typical::FirearmWeaponItemAnimated;
using Game::Weapons::Typical::WeaponAnimationType;
using Game::Weapons::Typical::Launchers::BulletCaseLauncher;
using Game::Weapons::Typical::Launchers::BulletInitializer;
using Game::Weapons::Typical::Launchers::BulletLauncher;
using Game::Weapons::WeaponControllers::FirearmWeaponTouchController;

// The shipped golden pistol (its template, record and timelines) under a scripted finger, with the
// counting shot counters behind the hub. Frames of 0.02 s of game time.
class AnimatedFirearmTest : public ControllerFixture {
protected:
    static constexpr const char* Id = "Golden Pistol";

    void SetUp() override {
        ControllerFixture::SetUp();
        Content::WeaponEffectsContent::Register();
        AnimatedPistolContent::Register();
        record = engine::Resources::Load<WeaponConfig>(AnimatedPistolContent::GoldenRecord);
        ASSERT_NE(record, nullptr);
        cooldowns->sizes[Id] = {12, 3};
    }

    // Made from the template; `prepare` runs before Initialize (settings a builder would set).
    FirearmWeaponItemAnimated& MakeGun(const std::function<void(FirearmWeaponItemAnimated&)>& prepare = {}) {
        engine::GameObject* made =
            engine::Object::Instantiate(engine::Templates::Load(AnimatedPistolContent::GoldenPistol));
        auto* gun = made->GetComponent<FirearmWeaponItemAnimated>();
        if (prepare) {
            prepare(*gun);
        }
        gun->Initialize(Id, record);
        controller = std::make_shared<FirearmWeaponTouchController>();
        controller->Initialize(gun, record->WeaponControllerSettings());
        gun->OnWeaponShot.Add([this] { shots.push_back(Now()); });
        gun->OnShotFailed.Add([this] { ++failed; });
        return *gun;
    }
    static double Now() { return engine::Time::GameTimeAsDouble(); }
    // Holds the finger for the seconds (right of the world's origin, so the gun faces left).
    void Hold(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 0.02) {
            controller->UpdateTouch(0, finger);
            RunFrame(0.02);
        }
    }
    static bool Playing(FirearmWeaponItemAnimated& gun, WeaponAnimationType type) {
        auto* player = gun.Player(type);
        return player != nullptr && player->IsAnimating();
    }
    static int ActiveBullets() {
        int count = 0;
        for (auto* bullet : engine::Object::FindObjectsOfType<BulletInitializer>()) {
            count += bullet->GetGameObject().ActiveInHierarchy() ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<WeaponConfig> record;
    std::shared_ptr<FirearmWeaponTouchController> controller;
    std::vector<double> shots;
    int failed = 0;
    engine::Vector2 finger{6.0f, 2.0f};
};

// Twelve shots a charge, three a burst: each Shoot pass fires at its signal and counts once; after
// every third shot the gun idles 0.5 s, after the twelfth it reloads 1 s, during which the looping
// Shoot counts nothing; then it fires again.
TEST_F(AnimatedFirearmTest, BurstsIdleAndTheSpentChargeReloadsWithOneCountPerShootPass) {
    FirearmWeaponItemAnimated& gun = MakeGun();
    const double start = Now();
    controller->StartTouch(0, finger);
    EXPECT_TRUE(Playing(gun, WeaponAnimationType::Start));
    Hold(6.2);
    controller->EndTouch(0, finger);
    ASSERT_GE(shots.size(), 13u) << ::testing::PrintToString(journal);
    EXPECT_NEAR(shots[0] - start, 0.15 + 0.05, 0.05) << "the first shot at Shoot's signal after Start";
    const auto gap = [this](std::size_t after) { return shots[after] - shots[after - 1]; };
    for (std::size_t shot = 1; shot < 12; ++shot) {
        SCOPED_TRACE(shot);
        const double expected = shot % 3 == 0 ? 0.25 + 0.5 : 0.25;  // an idle after each burst
        EXPECT_NEAR(gap(shot), expected, 0.05);
    }
    EXPECT_NEAR(gap(12), 0.25 + 1.0, 0.05) << "the reload after the twelfth";
    // One count per completed Shoot pass, none while reloading.
    const auto& counted = cooldowns->shotTimes;
    ASSERT_GE(counted.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_NEAR(counted[i] - shots[i], 0.2, 0.05) << i;
    }
    EXPECT_EQ(std::count_if(counted.begin(), counted.end(),
                            [this](double at) { return at > shots[11] + 0.3 && at < shots[12]; }),
              0)
        << "counted during the reload";
    EXPECT_GE(ActiveBullets() + static_cast<int>(shots.size()), 13) << "bullets were shot";
}

// StartDelay 0.25: Start plays a quarter of a second after the touch; a lift before that drops the
// pending start and nothing plays.
TEST_F(AnimatedFirearmTest, AStartDelayPlaysStartLaterAndAnEarlyLiftPlaysNothing) {
    FirearmWeaponItemAnimated& gun =
        MakeGun([](FirearmWeaponItemAnimated& made) { made.SetStartingDelay(0.25f); });
    controller->StartTouch(0, finger);
    EXPECT_TRUE(gun.HasStartTimer());
    Hold(0.2);
    EXPECT_FALSE(Playing(gun, WeaponAnimationType::Start));
    Hold(0.1);
    EXPECT_TRUE(Playing(gun, WeaponAnimationType::Start));
    controller->EndTouch(0, finger);

    controller->StartTouch(0, finger);
    Hold(0.1);
    controller->EndTouch(0, finger);
    EXPECT_FALSE(gun.HasStartTimer());
    for (int frame = 0; frame < 30; ++frame) {
        RunFrame(0.02);
        ASSERT_FALSE(Playing(gun, WeaponAnimationType::Start)) << frame;
    }
    EXPECT_TRUE(shots.empty()) << "the first shot would come 0.2 s after Start";
}

// The glint is the fifth player: it plays from the touch start beside the cycle, on its own director;
// disabled, it stays off.
TEST_F(AnimatedFirearmTest, TheFifthBackgroundPlayerPlaysAtTouchStartUnlessDisabled) {
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        FirearmWeaponItemAnimated& gun = MakeGun([disabled](FirearmWeaponItemAnimated& made) {
            made.animationLaunchers.at(static_cast<std::size_t>(WeaponAnimationType::Background))->Disabled =
                disabled;
        });
        auto* glint =
            gun.animationLaunchers.at(static_cast<std::size_t>(WeaponAnimationType::Background)).get();
        controller->StartTouch(0, finger);
        EXPECT_EQ(glint->IsAnimating(), !disabled);
        EXPECT_TRUE(Playing(gun, WeaponAnimationType::Start)) << "Start plays beside it";
        Hold(0.4);
        engine::PlayableDirector& glintDirector = Must(glint->playableDirector.Get());
        EXPECT_EQ(glintDirector.State() == engine::PlayState::Playing, !disabled);
        controller->EndTouch(0, finger);
        EXPECT_FALSE(glintDirector.State() == engine::PlayState::Playing);
        engine::Object::Destroy(&gun.GetGameObject());
        RunFrame(0.02);
    }
}

// A refused shot moment fires nothing, raises OnShotFailed and sends the cycle back to Start; no
// Shoot pass completes, so nothing is counted.
TEST_F(AnimatedFirearmTest, ARefusedShotRestartsStartAndCountsNothing) {
    FirearmWeaponItemAnimated& gun = MakeGun();
    gun.IsAllowToShoot(false);
    controller->StartTouch(0, finger);
    Hold(0.22);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(Playing(gun, WeaponAnimationType::Start));
    Hold(1.0);
    controller->EndTouch(0, finger);
    EXPECT_GE(failed, 3);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(ActiveBullets(), 0);
    EXPECT_TRUE(cooldowns->shotTimes.empty());
}

// A lift in the middle of the reload stops the reload's timeline and launchers; the next touch starts
// from Start again.
TEST_F(AnimatedFirearmTest, ALiftMidReloadStopsItAndTheNextTouchStartsOver) {
    cooldowns->sizes[Id] = {2, 0};
    FirearmWeaponItemAnimated& gun = MakeGun([](FirearmWeaponItemAnimated& made) {
        made.reloadLaunchers.Add(std::make_unique<HitTests::LoggingLauncher>("reload"));
    });
    controller->StartTouch(0, finger);
    Hold(0.9);  // two passes (to 0.65), then the reload
    ASSERT_TRUE(Playing(gun, WeaponAnimationType::Reload)) << ::testing::PrintToString(journal);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "launch reload"), journal.end())
        << ::testing::PrintToString(journal);
    controller->EndTouch(0, finger);
    EXPECT_FALSE(Playing(gun, WeaponAnimationType::Reload));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "stop reload"), journal.end());
    engine::PlayableDirector& director = Must(gun.animationLaunchers[2]->playableDirector.Get());
    EXPECT_FALSE(director.State() == engine::PlayState::Playing);
    EXPECT_FALSE(gun.GetGameObject().GetTransform().Find("Gun/Magazine")->GetGameObject().ActiveSelf());
    const std::size_t before = shots.size();
    Hold(1.5);
    EXPECT_EQ(shots.size(), before) << "nothing plays while lifted";
    controller->StartTouch(0, finger);
    EXPECT_TRUE(Playing(gun, WeaponAnimationType::Start));
    EXPECT_FALSE(Playing(gun, WeaponAnimationType::Reload));
    controller->EndTouch(0, finger);
}

// The bullets of the launchers, from the animated gun's pool.
class BulletLauncherTest : public AnimatedFirearmTest {
protected:
    std::unique_ptr<BulletLauncher> Launcher(FirearmWeaponItemAnimated& gun,
                                             std::vector<engine::Transform*> points, int count) {
        auto launcher = std::make_unique<BulletLauncher>();
        launcher->bulletTemplate = engine::AssetRef<engine::GameObject>(AnimatedPistolContent::GoldenBullet);
        for (engine::Transform* point : points) {
            launcher->launchTransfoms.emplace_back(point);
        }
        launcher->bulletsCount = count;
        launcher->Init(&gun, record);
        return launcher;
    }
    static engine::Transform* Point(const char* name, engine::Vector2 at, float angle) {
        engine::GameObject* point = Create(name);
        point->GetTransform().SetPosition(engine::Vector3(at.x, at.y, 0.0f));
        point->GetTransform().SetEulerAngles(engine::Vector3(0.0f, 0.0f, angle));
        return &point->GetTransform();
    }
    // The active bullets standing at the point with that z angle.
    static int BulletsAt(engine::Vector2 at, float angle) {
        int count = 0;
        for (auto* bullet : engine::Object::FindObjectsOfType<BulletInitializer>()) {
            const engine::Transform& pose = bullet->GetTransform();
            const float z = std::fmod(pose.EulerAngles().z + 720.0f, 360.0f);
            const float want = std::fmod(angle + 720.0f, 360.0f);
            if (bullet->GetGameObject().ActiveInHierarchy() &&
                (engine::Vector2(pose.Position().x, pose.Position().y) - at).Magnitude() < 1e-3f &&
                std::abs(z - want) < 0.01f) {
                ++count;
            }
        }
        return count;
    }
};

// Three bullets from each of two points; mirrored, every bullet turns by 180 degrees, the case not.
TEST_F(BulletLauncherTest, ThreeBulletsAtEachOfTwoPointsTurnedWhenMirroredAndCasesNeverTurned) {
    FirearmWeaponItemAnimated& gun = MakeGun();
    engine::Transform* high = Point("High", {0.0f, 12.0f}, 30.0f);
    engine::Transform* low = Point("Low", {0.0f, 6.0f}, -10.0f);
    auto launcher = Launcher(gun, {high, low}, 3);
    launcher->Launch(false);
    EXPECT_EQ(ActiveBullets(), 6);
    EXPECT_EQ(BulletsAt({0.0f, 12.0f}, 30.0f), 3);
    EXPECT_EQ(BulletsAt({0.0f, 6.0f}, -10.0f), 3);
    launcher->Launch(true);
    EXPECT_EQ(ActiveBullets(), 12);
    EXPECT_EQ(BulletsAt({0.0f, 12.0f}, 210.0f), 3);
    EXPECT_EQ(BulletsAt({0.0f, 6.0f}, 170.0f), 3);

    BulletCaseLauncher cases;
    cases.bulletCaseTemplate = engine::AssetRef<engine::GameObject>(AnimatedPistolContent::Case);
    cases.spawnTransform = high;
    cases.fadeDelay = 0.1f;
    cases.fadeDuration = 0.1f;
    cases.Init(&gun, record);
    cases.Launch(true);
    const auto made =
        engine::Object::FindObjectsOfType<Game::Weapons::Typical::Launchers::BulletCaseInitializer>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetTransform().Rotation(), engine::Quaternion::Identity());
    EXPECT_EQ(made[0]->GetTransform().Position(), high->Position());
}

// A bullet back in the pool and taken again starts clean: body on the root and pushed from rest
// (not on top of the speed it came back with), opaque white, no trail from where it was.
TEST_F(BulletLauncherTest, ABulletTakenASecondTimeStartsWithNoTrailFullColourAndItsBodyAtTheRoot) {
    FirearmWeaponItemAnimated& gun = MakeGun();
    engine::Transform* muzzle = Point("Muzzle", {0.0f, 10.0f}, 0.0f);  // above the floor
    auto launcher = Launcher(gun, {muzzle}, 1);
    launcher->Launch(false);
    auto bullets = engine::Object::FindObjectsOfType<BulletInitializer>();
    ASSERT_EQ(bullets.size(), 1u);
    BulletInitializer* bullet = bullets[0];
    Run(0.3);
    bullet->rend->SetColor(engine::Color(1.0f, 0.2f, 0.2f, 0.3f));
    ASSERT_GT(bullet->trailRenderers[0]->PositionCount(), 0) << "it left a trail";
    Run(AnimatedPistolContent::BulletLifetime);
    ASSERT_FALSE(bullet->GetGameObject().ActiveInHierarchy()) << "back in the pool after its lifetime";

    launcher->Launch(true);
    ASSERT_TRUE(bullet->GetGameObject().ActiveInHierarchy()) << "the same bullet again";
    EXPECT_EQ(engine::Object::FindObjectsOfType<BulletInitializer>(true).size(), 1u);
    EXPECT_EQ(bullet->trailRenderers[0]->PositionCount(), 0);
    EXPECT_EQ(bullet->rend->GetColor(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(bullet->bulletBody->GetTransform().LocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(bullet->GetTransform().Position(), muzzle->Position());
    EXPECT_EQ(bullet->bulletBody->GetTransform().Position(), muzzle->Position());
    const engine::Vector2 velocity = bullet->bulletBody->Velocity();
    // Pushed from rest, mirrored (the push's spread turns it by up to a degree).
    EXPECT_NEAR(velocity.Magnitude(), AnimatedPistolContent::BulletSpeed, 0.5f);
    EXPECT_LT(velocity.x, -0.99f * AnimatedPistolContent::BulletSpeed);
}

// A case comes back to the pool while its weapon lives; once the weapon was switched away it is
// destroyed instead.
TEST_F(BulletLauncherTest, ACaseReturnsToThePoolButIsDestroyedOnceItsWeaponIsGone) {
    for (const bool weaponGone : {false, true}) {
        SCOPED_TRACE(weaponGone);
        FirearmWeaponItemAnimated& gun = MakeGun();
        BulletCaseLauncher cases;
        cases.bulletCaseTemplate = engine::AssetRef<engine::GameObject>(AnimatedPistolContent::Case);
        cases.spawnTransform = Point("Ejector", {0.0f, 0.0f}, 0.0f);
        cases.fadeDelay = 0.2f;
        cases.fadeDuration = 0.2f;
        cases.Init(&gun, record);
        cases.Launch(false);
        auto made =
            engine::Object::FindObjectsOfType<Game::Weapons::Typical::Launchers::BulletCaseInitializer>();
        ASSERT_EQ(made.size(), 1u);
        engine::Ref<engine::GameObject> ejected(&made[0]->GetGameObject());
        if (weaponGone) {
            gun.Deinitialize();
            engine::Object::Destroy(&gun.GetGameObject());
        }
        Run(0.5);
        if (weaponGone) {
            EXPECT_EQ(ejected.Get(), nullptr);
        } else {
            ASSERT_NE(ejected.Get(), nullptr);
            EXPECT_FALSE(ejected->ActiveInHierarchy()) << "idle in the pool";
            engine::Object::Destroy(&gun.GetGameObject());
            RunFrame(0.02);
        }
    }
}

// A pooled launcher bound to an item that is not an animated gun has no pool: it launches nothing.
TEST_F(BulletLauncherTest, APooledLauncherOnAnotherItemKindLaunchesNothing) {
    auto* plain = Create("Plain")->AddComponent<Game::Weapons::WeaponItem>();
    auto launcher = std::make_unique<BulletLauncher>();
    launcher->bulletTemplate = engine::AssetRef<engine::GameObject>(AnimatedPistolContent::GoldenBullet);
    launcher->launchTransfoms.emplace_back(Point("Muzzle", {0.0f, 0.0f}, 0.0f));
    launcher->Init(plain, record);
    launcher->Launch(false);
    launcher->Launch(false);
    EXPECT_EQ(engine::Object::FindObjectsOfType<BulletInitializer>(true).size(), 0u);
}

// The record checks: the shipped animated pistols pass; a gun short of its cycle players, or naming
// a timeline the record lacks, or pooling a bullet without initialiser, is refused at load.
TEST_F(AnimatedFirearmTest, TheRecordChecksRefuseAnAnimatedGunThatCouldNotCycle) {
    using Game::Weapons::Utils::WeaponRecordChecks;
    EXPECT_NO_THROW(WeaponRecordChecks::CheckWeapon("GoldenPistol.json", *record));
    const auto royal = engine::Resources::Load<WeaponConfig>(AnimatedPistolContent::RoyalRecord);
    ASSERT_NE(royal, nullptr);
    EXPECT_NO_THROW(WeaponRecordChecks::CheckWeapon("RoyalPistol.json", *royal));

    engine::Templates::Register("T/PlainBullet",
                                [](engine::GameObject& made) { made.AddComponent<engine::Rigidbody2D>(); });
    struct Case {
        const char* name;
        std::function<void(FirearmWeaponItemAnimated&)> spoil;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"T/ThreePlayers", [](FirearmWeaponItemAnimated& gun) { gun.animationLaunchers.resize(3); },
         "animationLaunchers"},
        {"T/UnknownTimeline",
         [](FirearmWeaponItemAnimated& gun) { gun.animationLaunchers[2]->timelineAssetName = "Reloading"; },
         "weaponEffectsConfig.Timelines.Reloading"},
        {"T/BareBullet",
         [](FirearmWeaponItemAnimated& gun) {
             auto bullets = std::make_unique<BulletLauncher>();
             bullets->bulletTemplate = engine::AssetRef<engine::GameObject>("T/PlainBullet");
             gun.shotLaunchers.Add(std::move(bullets));
         },
         "BulletInitializer"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        engine::Templates::Register(row.name, [spoil = row.spoil](engine::GameObject& holder) {
            engine::GameObject* made =
                engine::Object::Instantiate(engine::Templates::Load(AnimatedPistolContent::GoldenPistol));
            made->GetTransform().SetParent(&holder.GetTransform());
            spoil(*made->GetComponent<FirearmWeaponItemAnimated>());
        });
        auto spoilt = Weapon(std::string(R"({"weaponTemplate": ")") + row.name +
                             R"(", "weaponEffectsConfig": {"Timelines": {"list": [)"
                             R"({"key": "Start", "value": "Timelines/Weapons/Pistols/Start"},)"
                             R"({"key": "Shoot", "value": "Timelines/Weapons/Pistols/Shoot"},)"
                             R"({"key": "Reload", "value": "Timelines/Weapons/Pistols/Reload"},)"
                             R"({"key": "Idle", "value": "Timelines/Weapons/Pistols/Idle"},)"
                             R"({"key": "Background", "value": "Timelines/Weapons/Pistols/Glint"}]}}})");
        try {
            WeaponRecordChecks::CheckWeapon("Spoilt.json", *spoilt);
            ADD_FAILURE() << "not refused";
        } catch (const engine::ContentException& error) {
            EXPECT_NE(std::string(error.what()).find(row.key), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace ControllerTests
