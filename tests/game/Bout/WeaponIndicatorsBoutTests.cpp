/*
 * Checks the visible side of weapons in the booted game: countdown digits and ring, slow motion,
 * background tint, wave, camera shake, a rope and an off-screen marker. Each test first brings the
 * game to a playable arena with BootAndWait, which also registers the templates, then puts a
 * weapon in hand with Hold and steps frames while reading renderers and shared state. Time scale,
 * tint and camera belong to the whole game, so the bomb test also checks that they return to rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RawImage.h"
#include "game/Scripts/Common/Camera/CameraController.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "tests/game/Bout/BootedGameFixture.h"
#include "tests/game/Bout/PresentationTemplates.h"

namespace BoutTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::Weapons::SlowMotion::BackgroundFade;
using Game::Weapons::SlowMotion::SlowMotionController;

// Test weapons in the booted game's hand, through the switcher: what they show and what they slow,
// tint and bend comes back to rest.
class WeaponIndicatorsBoutTest : public BootedGameFixture {
protected:
    void BootAndWait() {
        Boot();
        // The order of the checks matters: the switcher is asked whether switching is enabled only
        // after its pointer has been tested.
        const auto started = [] {
            const auto switcher = GameServicesHub::WeaponSwitcher();
            return GameServicesHub::UiService() && GameServicesHub::CharacterService() && switcher &&
                   switcher->IsSwitchEnabled();
        };
        ASSERT_TRUE(RunUntilStarted(started, 10.0)) << "the start-up did not complete";
        // The first-start screen makes way for the HUD, as its button would; the first spawn then
        // sets up the arena.
        const auto screens = GameServicesHub::UiService()->ScreenManager();
        ASSERT_NE(screens, nullptr);
        using Ui::UiManager::WindowType;
        const auto hud = [&screens] { return screens->ActiveScreenType() == WindowType::MainUi; };
        // Only the first-start screen is replaced. If some other screen is up after 2 seconds, it
        // is left alone and the assertion below reports its number.
        if (!RunUntil(hud, 2.0) && screens->ActiveScreenType() == WindowType::FirstStartSubscription) {
            screens->Show(WindowType::MainUi, WindowType::None, 0.0f);
        }
        ASSERT_TRUE(RunUntil(hud, 2.0)) << "screen " << static_cast<int>(screens->ActiveScreenType());
        if (Popups()->CountOfActivePopups() > 0) {
            Popups()->HideAllActivePopups();
        }
        // A roof above the floor is the sign that the arena's bounds have been set.
        const auto arena = [] {
            return Game::Environment::SceneBounds::RoofY() > Game::Environment::SceneBounds::FloorY();
        };
        ASSERT_TRUE(RunUntil(arena, 10.0)) << "no arena";
        Frames(30);
        // Hold loads templates by path, so they must be registered before the first Hold.
        Presentation::RegisterTemplates();
    }
    // Equips a weapon without a catalogue entry: the object is loaded from its template and the
    // record is made from the id and path. It returns the object of whatever weapon is active
    // afterwards, or null if there is none.
    static engine::GameObject* Hold(const char* id, const char* path) {
        const auto switcher = GameServicesHub::WeaponSwitcher();
        switcher->ActivateWeapon(engine::Templates::Load(path), Presentation::Record(id, path), nullptr);
        return switcher->ActiveWeapon() != nullptr ? &switcher->ActiveWeapon()->GetGameObject() : nullptr;
    }
    // The path is relative to the weapon's root, as in "Digits/Whole". Null stands for a missing
    // child as well as a missing component, so one check by the caller covers both.
    template <class T>
    static T* Part(engine::GameObject& weapon, const char* path) {
        engine::Transform* found = weapon.GetTransform().Find(path);
        return found != nullptr ? found->GetGameObject().GetComponent<T>() : nullptr;
    }
    // How far the shake has the camera from where the camera controller puts it.
    static float Shaken() {
        const engine::Camera* camera = engine::Camera::Main();
        // Without a main camera the distance counts as zero, which reads as a camera at rest.
        if (camera == nullptr) {
            return 0.0f;
        }
        return (camera->GetTransform().Position() -
                ::Common::Camera::CameraController::LastValidCameraPosition())
            .Magnitude();
    }
};

// The game-time course is: 1.9 on the digits at the start, half the ring at 1 s, the blast at 2 s,
// normal speed again at about 2.1 s. The tint outlasts the slow motion and ends only when the bomb
// is replaced.
TEST_F(WeaponIndicatorsBoutTest, ABombCountsDownWithItsRingThenSlowsTintsBendsAndShakesAndAllComesBack) {
    BootAndWait();
    ASSERT_NE(SlowMotionController::Instance(), nullptr) << "the scene has no slow motion";
    ASSERT_NE(BackgroundFade::Instance(), nullptr) << "the scene has no background tint";
    // Taken before the blast, as the reference for both the scaled step and its later return.
    const float step = engine::Time::FixedDeltaTime();

    engine::GameObject* bomb = Hold("Bomb", Presentation::Bomb);
    ASSERT_NE(bomb, nullptr);
    auto* whole = Part<engine::RawImage>(*bomb, "Digits/Whole");
    auto* tenths = Part<engine::RawImage>(*bomb, "Digits/Tenths");
    auto* ring = Part<engine::SpriteRenderer>(*bomb, "Ring");
    auto* timer = bomb->GetComponent<Game::Weapons::Misc::WeaponCountdownTimer>();
    ASSERT_TRUE(whole != nullptr && tenths != nullptr && ring != nullptr && timer != nullptr);
    // Turns the texture on show back into a number: its index in the timer's list is the digit.
    // The result is -1 if the image shows none of them.
    auto digit = [&](const engine::RawImage* image) {
        for (std::size_t i = 0; i < timer->digitsTextures.size(); ++i) {
            if (timer->digitsTextures[i] && image->GetTexture() == timer->digitsTextures[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // The two images together read 1.9, just under the full 2 seconds.
    EXPECT_EQ(digit(whole), 1);
    EXPECT_EQ(digit(tenths), 9);
    const double start = Now();
    // The small tolerance keeps summed frame times that land a hair under one second from costing
    // another frame.
    ASSERT_TRUE(RunUntil([&] { return Now() - start >= 1.0 - 1e-6; }, 2.0));
    EXPECT_EQ(digit(whole), 0);
    // The arc falls from 180 to 0 over the second that is left, so 4 degrees allow for about 0.02
    // s.
    EXPECT_NEAR(ring->GetMaterial()->GetFloat("_Arc2"), 180.0f, 4.0f) << "half the ring at 1 s";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    // At 2 s: slow motion, the darkened background, the wave and the shake.
    ASSERT_TRUE(RunUntil([] { return engine::Time::TimeScale() < 1.0f; }, 1.2)) << "no slow motion";
    EXPECT_NEAR(Now() - start, 2.0, 0.05);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.05f);
    // The physics step shrinks with the time scale, so there are as many physics steps per real
    // second as before and motion stays smooth in slow motion.
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), step * 0.05f);
    EXPECT_LE(ring->GetMaterial()->GetFloat("_Arc2"), 0.0f);
    EXPECT_NEAR(BackgroundFade::Instance()->CurrentColor().a, 0.4f, 1e-6f);
    auto* waveSprite = Part<engine::SpriteRenderer>(*bomb, "Blast/Wave");
    ASSERT_NE(waveSprite, nullptr);
    // This reference turns false when the wave object is destroyed. The raw sprite pointer does
    // not, so it may be used only while the reference holds.
    engine::Ref<engine::GameObject> wave(&waveSprite->GetGameObject());
    float strongest = 0.0f;
    bool moved = false;
    double restoredAt = -1.0;
    // Runs for at most 720 frames and stops early once the wave has gone and the time scale is
    // back. Both are needed, as either may come first.
    for (int i = 0; i < 60 * 12 && (wave || restoredAt < 0.0); ++i) {
        Frame();
        // Only the first frame at normal speed is recorded, since the value is no longer negative
        // afterwards.
        if (restoredAt < 0.0 && engine::Time::TimeScale() == 1.0f) {
            restoredAt = Now() - start;
        }
        // Remembers any displacement seen, because a shaking camera can pass through its rest
        // position on a given frame.
        moved = moved || Shaken() > 1e-3f;
        if (wave) {
            engine::MaterialPropertyBlock block;
            waveSprite->GetPropertyBlock(block);
            // The strength is read from the renderer's property block, and its peak is kept
            // because a single frame could catch the wave while it is weak.
            strongest = std::max(strongest, block.GetFloat("_Intensity"));
        }
    }
    EXPECT_GT(strongest, 0.5f) << "the wave bent the background";
    EXPECT_TRUE(moved) << "the camera shook";

    // Two real seconds (0.1 s of game time) of slow motion, then everything at rest; the tint goes
    // with the bomb.
    EXPECT_NEAR(restoredAt, 2.1, 0.05);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), step);
    Frames(60);
    EXPECT_FALSE(wave) << "the wave is gone";
    EXPECT_LT(Shaken(), 1e-3f) << "the camera is back";
    GameServicesHub::WeaponSwitcher()->ActivateWeapon(
        "Pistol");  // the bomb goes (it was named after the finger)
    // Gives the switch time to take effect before the tint is read.
    Frames(2);
    EXPECT_FLOAT_EQ(BackgroundFade::Instance()->CurrentColor().a, 0.0f);
}

TEST_F(WeaponIndicatorsBoutTest, ARopeHangsFromItsWeaponAndFollowsItOnEachPhysicsStep) {
    BootAndWait();
    engine::GameObject* rope = Hold("Rope", Presentation::Rope);
    ASSERT_NE(rope, nullptr);
    auto* line = rope->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    // Eight points make seven segments. Point 0 is the pinned end and point 7 the free one, and a
    // span of 7 units at the start means one unit per segment.
    ASSERT_EQ(line->PositionCount(), 8);
    const engine::Vector3 origin = rope->GetTransform().Position();
    EXPECT_NEAR(line->GetPosition(7).x - origin.x, 7.0f, 1e-4f) << "laid out sideways";
    Frames(240);
    // Swung down under its pin, a little under a rope length below.
    EXPECT_EQ(line->GetPosition(0), origin);
    // The free end has to hang at least 5 of the 7 units below the pin, which leaves room for sag
    // and some remaining swing.
    EXPECT_LT(line->GetPosition(7).y, origin.y - 5.0f);
    EXPECT_NEAR(line->GetPosition(7).x, origin.x, 1.5f);
    rope->GetTransform().SetPosition(origin + engine::Vector3(2.0f, 0.0f, 0.0f));
    // A few frames are enough because only the pinned point is checked; the rest of the rope would
    // need longer to settle.
    Frames(3);
    EXPECT_EQ(line->GetPosition(0), origin + engine::Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(WeaponIndicatorsBoutTest, AWeaponPastTheRightWallIsMarkedInsideTheEdgeAndTheMarkerGoesWithIt) {
    BootAndWait();
    engine::GameObject* tracked = Hold("Tracker", Presentation::Tracker);
    ASSERT_NE(tracked, nullptr);
    auto* tracker = tracked->GetComponent<Game::Weapons::Misc::WeaponGPSTracker>();
    ASSERT_NE(tracker, nullptr);
    // Copied out now because the tracker goes away with its weapon. The copy can still be asked
    // afterwards whether the marker exists.
    engine::Ref<engine::GameObject> marker = tracker->marker;
    Frames(2);
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->ActiveSelf());
    const engine::Vector3 at = marker->GetTransform().Position();
    // The marker stands half a unit inside the right wall but keeps the weapon's own height.
    EXPECT_FLOAT_EQ(at.x, Game::Environment::SceneBounds::RightX() - 0.5f);
    EXPECT_FLOAT_EQ(at.y, Presentation::TrackerY);
    EXPECT_NEAR(marker->GetTransform().Rotation().EulerAngles().z, 90.0f, 1e-3f);
    GameServicesHub::WeaponSwitcher()->ActivateWeapon("Pistol");
    Frames(2);
    EXPECT_FALSE(marker);
}

}  // namespace
}  // namespace BoutTests
