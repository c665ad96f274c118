/*
 * Boots the game in a window, activates one weapon through the switcher and checks screenshots,
 * either by counting pixels of a colour range around a world point or by comparing mean
 * brightness. Each test first boots to the arena, which also registers the templates that Hold
 * then loads. The minimum counts ask only that enough of the colour is there, not for its shape.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "tests/game/Bout/PresentationTemplates.h"
#include "tests/support/BootedWindowFixture.h"
#include "tests/support/Screenshot.h"

namespace WeaponPresentationWindowTests {
namespace {

using Game::GameServices::GameServicesHub;
using Pixel = std::function<bool(const engine::Color32&)>;

bool RingYellow(const engine::Color32& c) {
    return c.r > 230 && c.g > 170 && c.g < 220 && c.b < 90;
}
bool DigitWhite(const engine::Color32& c) {
    return c.r > 240 && c.g > 230 && c.b > 200;
}

// The booted game at phone size holding the test weapons, pictured as the player sees it.
class WeaponPresentationWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    // The player file must be in place before Boot, and the templates must be registered before
    // the first Hold. False means the launch was not passed, so callers assert on the result.
    bool BootToTheArena() {
        PresetPlayerFile(LaterLaunch);
        Boot();
        if (!PassTheLaunch()) {
            return false;
        }
        Frames(60);
        BoutTests::Presentation::RegisterTemplates();
        return true;
    }
    static void Hold(const char* id, const char* path) {
        GameServicesHub::WeaponSwitcher()->ActivateWeapon(engine::Templates::Load(path),
                                                          BoutTests::Presentation::Record(id, path), nullptr);
    }
    // The pixels of the kind in a square of `half` pixels around a world point, in a screenshot
    // saved as weapon_presentation_<name>.
    int Count(const std::string& name, const Pixel& kind, const engine::Vector3& world, int half) {
        engine::DecodedImage image;
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("weapon_presentation_" + name, image));
        const engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr) {
            ADD_FAILURE() << "no main camera";
            return 0;
        }
        const engine::Vector3 at = camera->WorldToScreenPoint(world);
        int count = 0;
        // The square is half-open: a half of 110 covers 220 by 220 pixels. Screen and image must
        // agree in size and row order, as the screen position is used directly as an image index.
        for (int y = static_cast<int>(at.y) - half; y < static_cast<int>(at.y) + half; ++y) {
            for (int x = static_cast<int>(at.x) - half; x < static_cast<int>(at.x) + half; ++x) {
                // A point near the border leaves part of the square outside the image; that part
                // is skipped and adds nothing.
                if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
                    count += kind(image.pixels[static_cast<std::size_t>(y) * image.width + x]) ? 1 : 0;
                }
            }
        }
        return count;
    }
    // The mean brightness of the screenshot's upper half (the arena's sky).
    static double Brightness(const std::string& name) {
        engine::DecodedImage image;
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("weapon_presentation_" + name, image));
        double sum = 0.0;
        std::size_t n = 0;
        // Rows are stored from the bottom up, so the second half of the array is the upper half of
        // the picture. Each pixel adds r + g + b, so white counts 765, not 255; the result is
        // meant for ratios between two screenshots.
        for (std::size_t i = image.pixels.size() / 2; i < image.pixels.size(); ++i, ++n) {
            sum += image.pixels[i].r + image.pixels[i].g + image.pixels[i].b;
        }
        return n > 0 ? sum / static_cast<double>(n) : 0.0;
    }
};

TEST_P(WeaponPresentationWindowTest, TheBombShowsItsCountdownAndRingThenDarkensTheBackground) {
    ASSERT_TRUE(BootToTheArena());
    const double before = Brightness("before");
    Hold("Bomb", BoutTests::Presentation::Bomb);
    Wait(0.45);
    const engine::Vector3 bomb{0.0f, BoutTests::Presentation::BombY, 0.0f};
    EXPECT_GT(Count("countdown", RingYellow, bomb, 110), 400) << "the ring";
    EXPECT_GT(Count("countdown", DigitWhite, bomb, 50), 300) << "the digits";
    EXPECT_FALSE(log->Contains(engine::LogLevel::Error, "is drawn as a sprite")) << Journal();
    // Brightness is measured again only once time has slowed, and 20 frames after that; it must
    // have lost more than a fifth of its value from before the bomb was held.
    ASSERT_TRUE(RunUntil([] { return engine::Time::TimeScale() < 1.0f; }, 2.0));
    Frames(20);
    EXPECT_LT(Brightness("slow_motion"), before * 0.8) << "the darkened background";
}

TEST_P(WeaponPresentationWindowTest, TheRopeHangsFromItsWeapon) {
    ASSERT_TRUE(BootToTheArena());
    Hold("Rope", BoutTests::Presentation::Rope);
    Wait(3.0);
    const auto brown = [](const engine::Color32& c) {
        return c.r > 120 && c.r < 160 && c.g > 75 && c.g < 105 && c.b < 55;
    };
    EXPECT_GT(Count("rope", brown, {-3.0f, 1.0f, 0.0f}, 100), 40);
}

TEST_P(WeaponPresentationWindowTest, AWeaponPastTheRightWallIsMarkedAtTheEdge) {
    ASSERT_TRUE(BootToTheArena());
    Hold("Tracker", BoutTests::Presentation::Tracker);
    Wait(0.5);
    const auto red = [](const engine::Color32& c) { return c.r > 200 && c.g < 90 && c.b < 80; };
    // The weapon itself is beyond the wall, so the red pixels are looked for half a unit inside
    // it, at the weapon's own height.
    const float edge = Game::Environment::SceneBounds::RightX() - 0.5f;
    EXPECT_GT(Count("marker", red, {edge, BoutTests::Presentation::TrackerY, 0.0f}, 30), 200);
}

// The counts and square sizes in the tests are pixels of a 540 by 960 window, so they need
// checking again if another size is added here.
INSTANTIATE_TEST_SUITE_P(Phone, WeaponPresentationWindowTest,
                         ::testing::Values(TobbleTestSupport::WindowSize{540, 960}),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace WeaponPresentationWindowTests
