/*
 * Renders a golden pistol beside a character and judges the result by counting coloured pixels in
 * screenshots. The fixture registers the content, spawns the character and places the camera. The
 * test then feeds a held touch to the controller, one update before each frame, until the gun's
 * shot event has fired twice. Pictures taken before the touch and during fire are compared, so the
 * bullets show as a rise in the gold count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Builders/Weapons/AnimatedPistolContent.h"
#include "content/Builders/Weapons/WeaponEffectsContent.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmWeaponItemAnimated.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchController.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"
#include "tests/support/MainCamera.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"

namespace ControllerTests {
namespace {

using Content::AnimatedPistolContent;
using Game::Weapons::Typical::FirearmWeaponItemAnimated;
using Game::Weapons::WeaponControllers::FirearmWeaponTouchController;

// Pixels of the golden gun and of the bullets' light gold (sprite and trail).
struct GoldenCounts {
    int gun = 0;
    int bullets = 0;
};

class AnimatedPistolWindowTest : public TobbleTestSupport::WindowFixture<ControllerFixture, 540, 960> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A skip raised in the base SetUp ends only that function, so it has to be tested here
        // before the window is used.
        if (IsSkipped()) {
            return;
        }
        Content::WeaponEffectsContent::Register();
        AnimatedPistolContent::Register();
        camera = TobbleTestSupport::AddMainCamera(2.4f * L);
        SpawnCharacter();
        RunFrames(150);
        const engine::Vector2 at = P(Game::TobbleModule::TobbleBodyPartsEnum::Body).Position();
        // The body position is read after the 150 frames, so the view follows where the character
        // is by then. It is shifted 0.35 L to the right because the gun will be held 1.3 L to that
        // side.
        camera->GetTransform().SetPosition(engine::Vector3(at.x + 0.35f * L, at.y, -10.0f));
        cooldowns->sizes["Golden Pistol"] = {12, 3};
    }

    // Depends on where the camera is at the moment of the call, so it is of use only once SetUp
    // has placed it.
    engine::Vector2 Screen(const engine::Vector2& world) const {
        const engine::Vector3 at = camera->WorldToScreenPoint(engine::Vector3(world.x, world.y, 0.0f));
        return {at.x, at.y};
    }

    static GoldenCounts Shoot(const std::string& name) {
        engine::DecodedImage image;
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("tobble_golden_pistol_" + name, image));
        GoldenCounts counts;
        for (const engine::Color32& pixel : image.pixels) {
            const int r = pixel.r, g = pixel.g, b = pixel.b;
            // The gun's colour comes to about (255, 199, 51) in bytes, the bullets' to about (255,
            // 217, 77). The two ranges overlap slightly: (255, 210, 70) counts for both, so the
            // bullet count need not be zero without a shot.
            if (r > 240 && g > 185 && g < 215 && b > 35 && b < 75) {
                ++counts.gun;  // (1, 0.78, 0.2)
            }
            if (r > 235 && g > 205 && b > 65 && b < 160) {
                ++counts.bullets;  // (1, 0.85, 0.3) and the trail's fading gold
            }
        }
        return counts;
    }

    engine::Camera* camera = nullptr;
};

// The golden pistol held right of and above the character fires at it: the gun shows, then its
// bullets with their trails between the muzzle and the character.
TEST_F(AnimatedPistolWindowTest, TheHeldGoldenPistolShowsItsBulletsAndTheirTrails) {
    auto record = engine::Resources::Load<WeaponConfig>(AnimatedPistolContent::GoldenRecord);
    ASSERT_NE(record, nullptr);
    engine::GameObject* made =
        engine::Object::Instantiate(engine::Templates::Load(AnimatedPistolContent::GoldenPistol));
    auto* gun = made->GetComponent<FirearmWeaponItemAnimated>();
    gun->Initialize("Golden Pistol", record);
    int shots = 0;
    gun->OnWeaponShot.Add([&shots] { ++shots; });
    auto controller = std::make_shared<FirearmWeaponTouchController>();
    controller->Initialize(gun, record->WeaponControllerSettings());
    const engine::Vector2 body = P(Game::TobbleModule::TobbleBodyPartsEnum::Body).Position();
    // Worked out once, so the finger stays at one point of the screen while the frames run.
    const engine::Vector2 finger = Screen(body + engine::Vector2(1.3f, 0.6f) * L);
    RunFrame();
    const GoldenCounts before = Shoot("before");
    EXPECT_GT(before.gun, 100) << "the gun rests beside the character";
    controller->StartTouch(0, finger);
    // Up to the second shot, then a frame: the bullet in flight with its trail.
    for (int frame = 0; frame < 90 && shots < 2; ++frame) {
        // At most 90 frames of 1/60 s, that is 1.5 s, are allowed for the two shots.
        controller->UpdateTouch(0, finger);
        RunFrame(1.0 / 60.0);
    }
    // Also fails if a single frame brings the count from one to three.
    ASSERT_EQ(shots, 2);
    for (int frame = 0; frame < 1; ++frame) {
        controller->UpdateTouch(0, finger);
        RunFrame(1.0 / 60.0);
    }
    // Taken before EndTouch, while the gun is still held and firing.
    const GoldenCounts firing = Shoot("firing");
    controller->EndTouch(0, finger);
    EXPECT_GT(firing.gun, 100) << "no gun (" << firing.gun << " pixels)";
    // Measured against the earlier picture, since parts of the gun can pass the bullet test as
    // well.
    EXPECT_GT(firing.bullets, before.bullets + 20)
        << "no bullet or trail (" << firing.bullets << " against " << before.bullets << " pixels)";
}

}  // namespace
}  // namespace ControllerTests
