/*
 * Checks how a firearm drives its launchers: where bullets appear, how mirroring, recycle and fire
 * delay work, and how magazine, recoil and gate animations run and stop. Most tests build a gun
 * through the fixture and either shoot through the firearm or call its launcher directly, then
 * count bullets in the scene or read transforms and particles. The animation tests use a launcher
 * of their own without a firearm. Frame lengths are chosen so that the expected counts can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/Launcher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherWithMagAnimation.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponFirearm.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using Game::Weapons::WeaponItem;
using Game::Weapons::Typical::WeaponFirearm;
using Game::Weapons::Typical::WeaponPhysDamageItem;
using namespace Game::Weapons::Typical::Launchers;

// A gun object: the item, a firearm with one barrel launcher, two launch points turned 10 and 30
// degrees, shot and sleeve particles. The bullet template carries a damage item.
class FirearmLauncherTest : public HitFixture {
protected:
    // The base fixture is set up first. The bullet template must be registered under the same name
    // that Gun puts into the launcher, and its damage item is what Bullets searches for.
    void SetUp() override {
        HitFixture::SetUp();
        engine::Templates::Register(
            "T/Bullet", [](engine::GameObject& bullet) { bullet.AddComponent<WeaponPhysDamageItem>(); });
    }

    // With withBullets false the launcher gets no template, so a launch touches only the particles
    // and leaves no bullets in the scene.
    engine::GameObject* Gun(bool withBullets = true) {
        engine::GameObject* gun = Create("Gun");
        auto* item = gun->AddComponent<WeaponItem>();
        auto* firearm = gun->AddComponent<WeaponFirearm>();
        firearm->weaponItem = item;
        firearm->shootingTime = 1.0f;
        firearm->recycleDuration = 0.5f;
        auto launcher = std::make_unique<Launcher>();
        if (withBullets) {
            launcher->bulletTemplate = engine::AssetRef<engine::GameObject>("T/Bullet");
        }
        launcher->fireDelay = 0.2f;
        for (float angle : {10.0f, 30.0f}) {
            engine::GameObject* point = Create("Point", &gun->GetTransform());
            // The angles 10 and 30 also place the points, at x = 1 and x = 3. Both have y = 1,
            // which the bullet position check relies on.
            point->GetTransform().SetLocalPosition({angle / 10.0f, 1.0f, 0.0f});
            point->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
            launcher->launchTransfoms.emplace_back(&point->GetTransform());
        }
        launcher->shootParticles =
            Create("Shot", &gun->GetTransform())->AddComponent<engine::ParticleSystem>();
        engine::GameObject* sleeves = Create("Sleeves", &gun->GetTransform());
        launcher->sleevesParticles = sleeves->AddComponent<engine::ParticleSystem>();
        // The flip of the cases is read from this renderer, so the sleeves object needs it beside
        // the particle system.
        sleeves->AddComponent<engine::ParticleSystemRenderer>();
        // The firearm takes ownership here and the local pointer is empty afterwards; tests reach
        // the launcher through Barrel.
        firearm->AddLauncher(std::move(launcher));
        return gun;
    }

    // The firearm's barrel launcher.
    static Launcher& Barrel(engine::GameObject* gun) {
        // Searches the children too, because in a copied weapon the gun hangs below a holder
        // object. An empty launcher list is turned into null for Must, since front() may not be
        // called on it.
        WeaponFirearm& firearm = Must(gun->GetComponentInChildren<WeaponFirearm>());
        return Must(firearm.launchers.empty() ? nullptr : firearm.launchers.front().get());
    }

    // Finds the bullets of the whole scene, so counts add up over a test: each launch of the
    // standard gun adds two.
    static std::vector<WeaponPhysDamageItem*> Bullets() {
        return engine::Object::FindObjectsOfType<WeaponPhysDamageItem>();
    }
};

TEST_F(FirearmLauncherTest, BulletsLeaveEveryPointTurnedWhenMirroredAndBoundToTheWeaponsRecord) {
    engine::GameObject* gun = Gun();
    auto* firearm = &Must(gun->GetComponent<WeaponFirearm>());
    // The record comes after the object was made: the launchers take it before they fire.
    gun->GetComponent<WeaponItem>()->Initialize("Gun", Weapon(R"({"damageConfig": {"damageValue": 3}})"));
    // Two shots from two points make four bullets; the second shot is the mirrored one.
    firearm->Shoot(false);
    firearm->Shoot(true);
    const auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 4u);
    std::vector<float> angles;
    for (auto* bullet : bullets) {
        EXPECT_EQ(bullet->Id(), "Gun");
        ASSERT_NE(bullet->Config(), nullptr);
        EXPECT_FLOAT_EQ(bullet->Config()->DamageConfig()->DamageValue(), 3.0f);
        angles.push_back(bullet->GetTransform().EulerAngles().z);
    }
    // The order in which the scene search returns bullets is not relied on, so the angles are
    // sorted before comparing.
    std::sort(angles.begin(), angles.end());
    // The plain shot keeps the points' 10 and 30 degrees; the mirrored one adds 180 to each,
    // giving 190 and 210.
    const std::vector<float> expected = {10.0f, 30.0f, 190.0f, 210.0f};
    for (std::size_t i = 0; i < angles.size(); ++i) {
        EXPECT_NEAR(angles[i], expected[i], 1e-3f);
    }
    // Any of the bullets may come first in the list, but both launch points have the same height,
    // so the check holds for each.
    EXPECT_NEAR(bullets[0]->GetTransform().Position().y, 1.0f, 1e-5f);
}

TEST_F(FirearmLauncherTest, MirroringTurnsTheShotAndFlipsTheCasesOnlyWhenItChanges) {
    engine::GameObject* gun = Gun(false);
    Launcher& launcher = Barrel(gun);
    engine::Transform& shot = launcher.shootParticles->GetTransform();
    auto* sleeves = launcher.sleevesParticles->GetComponent<engine::ParticleSystemRenderer>();
    // A first launch that is already mirrored counts as a change: the shot is turned and the cases
    // are flipped.
    launcher.Launch(true);
    EXPECT_NEAR(shot.LocalEulerAngles().z, 180.0f, 1e-3f);
    EXPECT_EQ(sleeves->Flip(), engine::Vector3(1.0f, 0.0f, 0.0f));
    // Marks that a second launch in the same state must leave alone.
    shot.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    sleeves->SetFlip({0.0f, 1.0f, 0.0f});
    launcher.Launch(true);
    EXPECT_NEAR(shot.LocalEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(sleeves->Flip(), engine::Vector3(0.0f, 1.0f, 0.0f));
    // Going back sets fixed values and does not undo a turn: the angle goes from the marked 45 to
    // 0, not to -135, and the flip is cleared on both axes.
    launcher.Launch(false);
    EXPECT_NEAR(shot.LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_EQ(sleeves->Flip(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(launcher.shootParticles->IsPlaying());
}

TEST_F(FirearmLauncherTest, ContinuousFireWaitsOutTheRecycleAndLaunchesOnTheFirstFrameAfterAReset) {
    engine::GameObject* gun = Gun();
    auto* firearm = &Must(gun->GetComponent<WeaponFirearm>());
    Launcher& launcher = Barrel(gun);
    launcher.Reset();
    // After a Reset nothing is left to wait for, so this call launches at once. The rest time is
    // then the full delay of 0.2; the 0.05 passed in is not taken off it.
    launcher.Fire(0.05f);
    EXPECT_EQ(Bullets().size(), 2u);
    EXPECT_FLOAT_EQ(launcher.RestTimeToShoot(), 0.2f);
    EXPECT_TRUE(launcher.WasShooting());

    firearm->Prepare();  // recycle: 0.5 s without shots
    EXPECT_FALSE(launcher.WasShooting());
    // Sets the frame length that the following Fire calls count with. They all run within this one
    // frame, so each takes off 0.125, a value that floats hold exactly.
    RunFrame(0.125);
    for (int i = 0; i < 3; ++i) {
        firearm->Fire();
    }
    EXPECT_EQ(Bullets().size(), 2u);
    // Three calls leave 0.5 - 3 x 0.125 = 0.125 of the recycle. The two bullets seen so far come
    // from the launch before Prepare.
    EXPECT_FLOAT_EQ(firearm->RecycleRestTime(), 0.125f);
    firearm->Fire();  // the last of the recycle: it only counts down
    EXPECT_EQ(Bullets().size(), 2u);
    firearm->Fire();  // the first shot
    EXPECT_EQ(Bullets().size(), 4u);
    // Only the fifth call counted against the shooting time: 1.0 - 0.125 = 0.875. The four before
    // it were spent on the recycle.
    EXPECT_FLOAT_EQ(firearm->ShootingRestTime(), 0.875f);
}

TEST_F(FirearmLauncherTest, AMagazineLosesACartridgeEveryThirdShotAndRefillsOneByOne) {
    engine::GameObject* gun = Create("Gun");
    LauncherWithMagAnimation launcher;
    for (int i = 0; i < 5; ++i) {
        launcher.patrons.emplace_back(Create("Patron", &gun->GetTransform()));
    }
    // Two launches pass without a visible change and the third hides a cartridge, so five
    // cartridges last 15 shots.
    launcher.fakePatronsBetween = 2;
    launcher.recycleDelay = 0.2f;
    launcher.recycleDelayBetweenPatrons = 0.1f;
    auto shown = [&] {
        int count = 0;
        for (const auto& patron : launcher.patrons) {
            count += patron->ActiveSelf() ? 1 : 0;
        }
        return count;
    };
    std::vector<int> gone;
    // Three shots more than the magazine shows, to prove that launching with none left visible
    // changes nothing further.
    for (int shot = 1; shot <= 18; ++shot) {
        const int before = shown();
        launcher.Launch(false);
        if (shown() < before) {
            gone.push_back(shot);
        }
    }
    EXPECT_EQ(gone, (std::vector<int>{3, 6, 9, 12, 15}));

    launcher.Reset();
    // Reset hides all cartridges and starts the refill from index 0; none is shown until the delay
    // has passed.
    EXPECT_EQ(launcher.PatronIndex(), 0);
    EXPECT_EQ(shown(), 0);
    std::vector<int> counts;
    for (int frame = 0; frame < 8; ++frame) {
        RunFrame(0.1);
        counts.push_back(shown());
    }
    // The first frame ends at 0.1 s, inside the delay of 0.2 s. The second shows one cartridge,
    // and each further frame of 0.1 s adds another until the fifth appears at 0.6 s. The last two
    // frames show that the count stays there.
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3, 4, 5, 5, 5}));
    EXPECT_FALSE(launcher.IsRefilling());

    launcher.Reset();
    RunFrame(0.1);
    RunFrame(0.1);
    launcher.Stop();  // stops the refill where it is
    // Five times the gap between cartridges, so a refill still running would show more than the
    // one from before the stop.
    RunFrame(0.5);
    EXPECT_EQ(shown(), 1);
}

TEST_F(FirearmLauncherTest, RecoilAndGateRunSideBySideAndOnlyTheOwnStopEndsThem) {
    engine::GameObject* gun = Create("Gun");
    engine::GameObject* body = Create("Body", &gun->GetTransform());
    engine::GameObject* slide = Create("Slide", &gun->GetTransform());
    Launcher launcher;
    // The recoil lasts as long as this delay of 0.5 s, while the gate below gets its own duration
    // of 1 s. The different lengths let the test tell the two motions apart.
    launcher.fireDelay = 0.5f;
    launcher.useVibration = true;
    launcher.vibrationSettings.vibrationTransform = &body->GetTransform();
    launcher.vibrationSettings.xMotionAmplitude = 0.4f;
    launcher.vibrationSettings.xMotionCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    launcher.vibrationSettings.maxRotationAngle = 20.0f;
    launcher.vibrationSettings.rotationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    launcher.useGateAnimation = true;
    launcher.gateAnimationSettings.gateTransform = &slide->GetTransform();
    launcher.gateAnimationSettings.useCustomDuration = true;
    launcher.gateAnimationSettings.customDuration = 1.0f;
    launcher.gateAnimationSettings.xMotionDelta = 1.0f;
    launcher.gateAnimationSettings.xMotionCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // This launcher belongs to no weapon and has no bullet template, so both arguments can be
    // null.
    launcher.Init(nullptr, nullptr);
    launcher.Launch(false);
    for (int i = 0; i < 3; ++i) {
        RunFrame(0.05);
    }
    EXPECT_TRUE(launcher.IsVibrating());
    EXPECT_TRUE(launcher.IsGateMoving());
    const float bodyX = body->GetTransform().LocalPosition().x;
    const float slideX = slide->GetTransform().LocalPosition().x;
    EXPECT_LT(bodyX, -0.01f);
    EXPECT_GT(body->GetTransform().LocalEulerAngles().z, 0.5f);
    EXPECT_LT(slideX, -0.01f);
    // After 0.15 s the recoil is at most 0.3 of its way, 0.4 x 0.3 = 0.12, and the gate at 0.15 of
    // its way. Both move towards negative x, so -0.12 is compared with -0.15 x 0.8 = -0.12, less a
    // small margin.
    EXPECT_GT(bodyX, slideX * 0.4f * 2.0f - 1e-4f);  // half the duration: twice as far along

    // Called through the base type this reaches another Stop than launcher.Stop() below, so the
    // launcher's own one does not override it. Turning it into an override would end both motions
    // here.
    static_cast<LauncherBase&>(launcher).Stop();  // the contract's stop: nothing
    RunFrame(0.05);
    EXPECT_TRUE(launcher.IsVibrating());
    EXPECT_LT(slide->GetTransform().LocalPosition().x, slideX);

    launcher.Stop();
    // Stopping leaves the slide where it is instead of returning it, so its position must be the
    // same one frame later.
    const engine::Vector3 left = slide->GetTransform().LocalPosition();
    RunFrame(0.05);
    EXPECT_FALSE(launcher.IsVibrating());
    EXPECT_FALSE(launcher.IsGateMoving());
    EXPECT_EQ(slide->GetTransform().LocalPosition(), left);
}

TEST_F(FirearmLauncherTest, ACopiedWeaponsLaunchersActOnTheCopysObjects) {
    engine::Templates::Register("T/Gun", [this](engine::GameObject& holder) {
        engine::GameObject* made = Gun(false);
        // The gun becomes a child of the holder, which puts the whole weapon one level below the
        // root of each copy.
        made->GetTransform().SetParent(&holder.GetTransform(), false);
    });
    engine::GameObject* first = engine::Object::Instantiate(engine::Templates::Load("T/Gun"));
    engine::GameObject* second = engine::Object::Instantiate(engine::Templates::Load("T/Gun"));
    for (engine::GameObject* copy : {first, second}) {
        auto* firearm = copy->GetComponentInChildren<WeaponFirearm>();
        ASSERT_NE(firearm, nullptr);
        const Launcher& launcher = Barrel(copy);
        EXPECT_EQ(firearm->weaponItem.Get(), copy->GetComponentInChildren<WeaponItem>());
        // A reference still pointing into the template or the other copy would have a different
        // root. The same holds for the particles checked next.
        EXPECT_EQ(&launcher.launchTransfoms[0]->GetTransform().Root(), &copy->GetTransform());
        EXPECT_EQ(&launcher.shootParticles->GetTransform().Root(), &copy->GetTransform());
    }
    // Separate launchers also mean separate state, so firing one copy does not use up the other's
    // delay.
    EXPECT_NE(&Barrel(first), &Barrel(second));
}

}  // namespace
}  // namespace HitTests
