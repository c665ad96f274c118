/*
 * Checks launchers that answer a shot with sound, hidden objects or particles, and those that a
 * destroyer fires when its object cracks. The sound kinds are wrapped so that the choice of clip
 * and volume runs as usual and only the playing becomes a journal line. Launches are called
 * directly, and time passes only where a test runs frames, which matters for the sound interval
 * and for the destruction of an object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Common/Destroyer/CrackSceneObjectDestroyer.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/FlippingParticlesLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/RotatedParticlesLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponAudioLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponAudioVolumeByForceLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponShootObjectFader.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using namespace Game::Weapons::Typical::Launchers;

// The sound kinds with their clip written to the journal instead of played.
template <class Base>
class Quiet final : public Base {
protected:
    // A missing clip gets its own line, so it cannot be mistaken for a sound at volume 0.
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, float clipVolume) override {
        Write(clip != nullptr ? engine::Format("sound {0}", clipVolume) : "no clip");
    }
};

class LauncherTest : public HitFixture {
protected:
    std::shared_ptr<WeaponConfig> Walls() {
        return engine::Resources::Load<WeaponConfig>("Configs/Weapons/Walls");
    }
};

TEST_F(LauncherTest, AudioLauncherPlaysOncePerIntervalAndItsTimerGoesWithIt) {
    auto launcher = std::make_unique<Quiet<WeaponAudioLauncher>>();
    launcher->audioClipName = "TobbleWallHitSounds";
    launcher->soundsInterval = 0.5f;
    launcher->volume = 0.8f;
    launcher->Init(nullptr, Walls());
    // With an interval of 0.5 s, sounds come at about 0, 0.5 and 1.0 s. The nine launches between
    // them are swallowed, not queued for later.
    for (int i = 0; i < 12; ++i) {  // 0 .. 1.1 s
        launcher->Launch(false);
        Run(0.1);
    }
    EXPECT_EQ(journal, (Journal{"sound 0.8", "sound 0.8", "sound 0.8"}));

    // The time is now about 1.2 s and the last sound came at about 1.0 s, so the interval is still
    // running and its timer is pending when the launcher is freed below.
    launcher->Launch(false);
    EXPECT_FALSE(launcher->CanPlaySound());
    launcher.reset();  // the pending re-arm must not reach the freed launcher
    // Longer than the 0.5 s interval, so a timer that had survived would come due here.
    Run(1.0);

    auto everyTime = std::make_unique<Quiet<WeaponAudioLauncher>>();
    everyTime->audioClipName = "TobbleWallHitSounds";
    everyTime->Init(nullptr, Walls());
    journal.clear();
    // The interval is left at its default here, and two launches with no time between them both
    // sound.
    everyTime->Launch(false);
    everyTime->Launch(false);
    EXPECT_EQ(journal.size(), 2u);
    // The name is used at launch and not fixed by Init, so changing it afterwards takes effect and
    // an unknown one throws.
    everyTime->audioClipName = "Missing";
    EXPECT_ANY_THROW(everyTime->Launch(false));
}

TEST_F(LauncherTest, VolumeFollowsTheBodySpeedBetweenTheLimits) {
    engine::GameObject* body = Body("Body", "Default", {0.0f, 3.0f});
    RunFrame();
    Quiet<WeaponAudioVolumeByForceLauncher> launcher;
    launcher.audioClipName = "TobbleWallHitSounds";
    launcher.rigidbody = body->GetComponent<engine::Rigidbody2D>();
    launcher.minHitForce = 2.0f;
    launcher.maxHitForce = 10.0f;
    launcher.Init(nullptr, Walls());
    // The volume is the speed's place between the limits, clamped to 0 and 1: speed 6 gives (6 -
    // 2) / (10 - 2) = 0.5, speed 1 gives 0 and speed 14 gives 1. No frame runs between setting the
    // speed and launching.
    for (float speed : {1.0f, 2.0f, 6.0f, 10.0f, 14.0f}) {
        launcher.rigidbody->SetVelocity({0.0f, speed});
        launcher.Launch(false);
    }
    EXPECT_EQ(journal, (Journal{"sound 0", "sound 0", "sound 0.5", "sound 1", "sound 1"}));
}

TEST_F(LauncherTest, ShootObjectFaderHidesOneMorePerShotAndStopStartsAgain) {
    WeaponShootObjectFader fader;
    std::vector<engine::GameObject*> objects;
    for (const char* name : {"A", "B", "C"}) {
        objects.push_back(Create(name));
        fader.fadingObjects.emplace_back(objects.back());
    }
    // Gives one digit per object in the order A, B, C, so "011" means that only A is hidden.
    auto active = [&] {
        std::string shown;
        for (auto* object : objects) {
            shown += object->ActiveSelf() ? "1" : "0";
        }
        return shown;
    };
    std::vector<std::string> seen;
    // One shot more than there are objects: the fourth finds nothing left to hide and must change
    // nothing.
    for (int shot = 0; shot < 4; ++shot) {
        fader.Launch(false);
        seen.push_back(active());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"011", "001", "000", "000"}));
    // All objects are shown again by hand, so the "011" below can only come from a fader that has
    // gone back to A.
    for (auto* object : objects) {
        object->SetActive(true);
    }
    static_cast<LauncherBase&>(fader).Stop();
    fader.Launch(false);
    EXPECT_EQ(active(), "011");
}

TEST_F(LauncherTest, ParticleKindsTurnOrFlipOnlyWhenTheMirroredStateChanges) {
    engine::GameObject* muzzle = Create("Muzzle");
    auto* particles = muzzle->AddComponent<engine::ParticleSystem>();
    auto* renderer = muzzle->AddComponent<engine::ParticleSystemRenderer>();
    RotatedParticlesLauncher rotated;
    rotated.shootParticles = particles;
    FlippingParticlesLauncher flipping;
    flipping.shootParticles = particles;

    rotated.Launch(true);
    EXPECT_NEAR(muzzle->GetTransform().LocalEulerAngles().z, 180.0f, 0.01f);
    // An angle the launcher would not set itself. If the second mirrored launch turned the object
    // again, this would be overwritten with 180.
    muzzle->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    rotated.Launch(true);  // same state: left alone
    EXPECT_NEAR(muzzle->GetTransform().LocalEulerAngles().z, 45.0f, 0.01f);
    // Going back to the unmirrored state sets the angle to 0 and does not bring back the 45 set by
    // hand.
    rotated.Launch(false);
    EXPECT_NEAR(muzzle->GetTransform().LocalEulerAngles().z, 0.0f, 0.01f);

    // Both launchers share this particle system, so the count is taken after the rotated launches
    // and the difference belongs to the flipping one alone.
    const int before = particles->ParticleCount();
    flipping.Launch(true);
    EXPECT_EQ(renderer->Flip().x, 1.0f);
    // Undone by hand, so a launch that applied the flip again in the same state would show as 1.
    renderer->SetFlip({0.0f, 0.0f, 0.0f});
    flipping.Launch(true);
    EXPECT_EQ(renderer->Flip().x, 0.0f);
    flipping.Launch(false);
    EXPECT_EQ(particles->ParticleCount(), before + 3);  // one particle per launch
}

TEST_F(LauncherTest, ACrackFiresItsLaunchersBeforeTheObjectGoesAndACopyHasItsOwn) {
    engine::GameObject* vase = Create("Vase");
    auto* destroyer = vase->AddComponent<Common::Destroyer::CrackSceneObjectDestroyer>();
    destroyer->destroyObj = &vase->GetTransform();
    destroyer->crackLaunchers.Add(std::make_unique<LoggingLauncher>("crack"))->target = &vase->GetTransform();
    engine::GameObject* copy = engine::Object::Instantiate(vase);
    auto& copied = Must(copy->GetComponent<Common::Destroyer::CrackSceneObjectDestroyer>());
    // The cast to a reference throws if the copy holds another kind of launcher, so a wrong clone
    // fails here.
    const auto& launcher = dynamic_cast<LoggingLauncher&>(*copied.crackLaunchers.Items().at(0));
    EXPECT_EQ(launcher.target.Get(), &copy->GetTransform());

    // This reference turns false once the object is destroyed, which the raw pointer could not
    // show.
    engine::Ref<engine::GameObject> alive(copy);
    copied.Crack();
    // Destruction is given one frame to take effect before the reference is checked.
    RunFrame();
    EXPECT_FALSE(alive);
    // Only the copy was cracked, so the launcher of the original vase must add no lines of its
    // own.
    EXPECT_EQ(journal, (Journal{"launch crack", "drop crack"}));
}

}  // namespace
}  // namespace HitTests
