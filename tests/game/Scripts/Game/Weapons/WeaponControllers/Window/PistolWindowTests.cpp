/*
 * Renders a pistol in a window and checks first where it rests and then what shows when it fires.
 * The fixture spawns the character, lets 150 frames pass and centres the camera on the body. The
 * test compares the resting place with the body's position, then holds a touch until the cooldown
 * object has recorded a shot. Pixel counts from before and after that shot tell whether the gun
 * and the yellow of its flash or bullet are on screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Builders/Weapons/PistolContent.h"
#include "content/Builders/Weapons/WeaponEffectsContent.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmSingleWeaponItem.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchController.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"
#include "tests/support/MainCamera.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"

namespace ControllerTests {
namespace {

using Game::Weapons::Typical::FirearmSingleWeaponItem;
using Game::Weapons::WeaponControllers::FirearmWeaponTouchController;

// Pixels of the gun's dark grey and of the flash's and bullet's yellow.
struct Counts {
    int gun = 0;
    int yellow = 0;
};

class PistolWindowTest : public TobbleTestSupport::WindowFixture<ControllerFixture, 540, 960> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The base SetUp can skip the test, and returning from it does not end this function.
        if (IsSkipped()) {
            return;
        }
        Content::WeaponEffectsContent::Register();
        Content::PistolContent::Register();
        camera = TobbleTestSupport::AddMainCamera(1.6f * L);
        SpawnCharacter();
        RunFrames(150);
        const engine::Vector2 at = P(Game::TobbleModule::TobbleBodyPartsEnum::Body).Position();
        // Centred on the body as it stands after the frames above, with the camera at z = -10
        // looking at objects near z = 0.
        camera->GetTransform().SetPosition(engine::Vector3(at.x, at.y, -10.0f));
        cooldowns->sizes["Pistol"] = {12, 4};
    }

    engine::Vector2 Screen(const engine::Vector2& world) const {
        const engine::Vector3 at = camera->WorldToScreenPoint(engine::Vector3(world.x, world.y, 0.0f));
        return {at.x, at.y};
    }

    Counts Shoot(const std::string& name) {
        engine::DecodedImage image;
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("tobble_pistol_" + name, image));
        Counts counts;
        for (const engine::Color32& pixel : image.pixels) {
            // Bytes are scaled to 0..1 before the comparison. The grey's red range of 0.18 to 0.27
            // admits bytes 46 to 68, while yellow needs at least 217, so no pixel is counted
            // twice.
            const float r = pixel.r / 255.0f, g = pixel.g / 255.0f, b = pixel.b / 255.0f;
            if (r > 0.18f && r < 0.27f && g > 0.19f && g < 0.28f && b > 0.22f && b < 0.31f) {
                ++counts.gun;
            }
            if (r > 0.85f && g > 0.6f && b < 0.45f) {
                ++counts.yellow;
            }
        }
        return counts;
    }

    engine::Camera* camera = nullptr;
};

// The pistol held to the right of the character fires at it: the gun, its flash and the bullet show.
TEST_F(PistolWindowTest, TheHeldPistolShowsItsFlashAndBullet) {
    auto record = engine::Resources::Load<WeaponConfig>("Configs/Weapons/Pistol");
    ASSERT_NE(record, nullptr);
    engine::GameObject* made =
        engine::Object::Instantiate(engine::Templates::Load(Content::PistolContent::Pistol));
    auto* pistol = made->GetComponent<FirearmSingleWeaponItem>();
    pistol->Initialize("Pistol", record);
    // Before any touch the gun rests beside the character, on screen and below the HUD's top band
    // (the template's origin is the top of the arena).
    const engine::Vector3 resting = pistol->GetTransform().Position();
    const engine::Vector2 rest = Screen({resting.x, resting.y});
    const engine::Vector2 body = P(Game::TobbleModule::TobbleBodyPartsEnum::Body).Position();
    // RestOffset is added as it is, in world units, unlike the finger's offset below, which is
    // scaled by L.
    EXPECT_NEAR(resting.x, body.x + FirearmSingleWeaponItem::RestOffset.x, 0.01f);
    EXPECT_NEAR(resting.y, body.y + FirearmSingleWeaponItem::RestOffset.y, 0.01f);
    EXPECT_GT(rest.x, 0.0f);
    EXPECT_LT(rest.x, 540.0f);
    EXPECT_GT(rest.y, 0.0f);
    // Screen y grows upwards, so the limit of 768 keeps the gun out of the top 192 pixels.
    EXPECT_LT(rest.y, 960.0f * 0.8f) << "the gun rests under the top band";
    auto controller = std::make_shared<FirearmWeaponTouchController>();
    controller->Initialize(pistol, record->WeaponControllerSettings());
    const engine::Vector2 finger = Screen(P(Game::TobbleModule::TobbleBodyPartsEnum::Body).Position() +
                                          engine::Vector2(0.9f, 0.25f) * L);
    // Gives the picture below a frame drawn with the gun in place and no touch yet.
    RunFrame();
    const Counts before = Shoot("before");
    controller->StartTouch(0, finger);
    // Up to the frame after the first shot, while its flash is alive.
    for (int frame = 0; frame < 60 && cooldowns->shotTimes.empty(); ++frame) {
        // The touch is renewed before each frame. The loop allows 60 frames of 1/60 s, one second,
        // for the first shot to be recorded.
        controller->UpdateTouch(0, finger);
        RunFrame(1.0 / 60.0);
    }
    // Without this stop, a loop that ran out of frames would go on to report a missing flash
    // instead of a missing shot.
    ASSERT_FALSE(cooldowns->shotTimes.empty()) << "no shot";
    controller->UpdateTouch(0, finger);
    RunFrame(1.0 / 60.0);
    const Counts firing = Shoot("firing");
    EXPECT_GT(firing.gun, 100) << "no gun (" << firing.gun << " pixels)";
    // Flash and bullet share one colour range, so either can supply the ten extra pixels. The
    // earlier count takes out any yellow that was there without a shot.
    EXPECT_GT(firing.yellow, before.yellow + 10)
        << "no flash or bullet (" << firing.yellow << " against " << before.yellow << " pixels)";
}

}  // namespace
}  // namespace ControllerTests
