#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponDamagingLineRenderer.h"
#include "tests/game/Bout/TestWeapons.h"
#include "tests/support/BootedWindowFixture.h"
#include "tests/support/Screenshot.h"

namespace WeaponPresentationWindowTests {
namespace {

using Game::GameServices::GameServicesHub;

// The beam's colours as drawn, red at its start to yellow at its end (the arena's beige and the
// character's blue have more blue).
bool BeamColour(const engine::Color32& c) {
    return c.r > 200 && c.b < 90;
}

// The booted game at phone size with the test weapons.
class WeaponPresentationWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    void SetUp() override {
        BootedWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        BoutTests::TestWeapons::Install(folder);
    }
    bool BootToCharacter() {
        PresetPlayerFile(LaterLaunch);
        Boot();
        if (!PassTheLaunch() || !WaitForTheCharacter()) {
            ADD_FAILURE() << "no character" << Journal();
            return false;
        }
        Frames(90);
        return RunUntil([] { return GameServicesHub::WeaponSwitcher()->IsSwitchEnabled(); }, 5.0);
    }
    // The screen point of a world point through the game's main camera.
    static engine::Vector2 OnScreen(const engine::Vector3& world) {
        const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(world);
        return {at.x, at.y};
    }
};

// A beam from the left of the character ends on it: beam pixels on the row of the hit from the
// window's edge up to the hit, and none beyond the character.
TEST_P(WeaponPresentationWindowTest, TheBeamEndsOnTheCharacter) {
    ASSERT_TRUE(BootToCharacter());
    auto* beam = BoutTests::TestWeapons::Take<Game::Weapons::Misc::WeaponDamagingLineRenderer>("Beam");
    ASSERT_NE(beam, nullptr);
    const engine::Vector3 body = Character()->BodyPosition();
    const float L = BoutTests::TestWeapons::L;
    beam->GetTransform().SetPosition({body.x - 4.0f * L, body.y, 0.0f});
    beam->GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    Frames(3);
    engine::DecodedImage image;
    ASSERT_TRUE(TobbleTestSupport::ReadScreenshot("weapon_beam", image));
    KeepShot("weapon_beam");
    const engine::Vector2 hit = OnScreen({beam->GetDamagePos().x, beam->GetDamagePos().y, 0.0f});
    const engine::Vector2 start = OnScreen(beam->GetTransform().Position());
    const int row = static_cast<int>(hit.y);  // the decoded rows run from the bottom, as screen y does
    ASSERT_GE(row, 0);
    ASSERT_LT(row, image.height);
    int before = 0;
    int after = 0;
    for (int x = 0; x < image.width; ++x) {
        const bool red = BeamColour(image.pixels[static_cast<std::size_t>(row * image.width + x)]);
        if (x > std::max(static_cast<int>(start.x), 0) + 2 && x < static_cast<int>(hit.x) - 4) {
            before += red ? 1 : 0;
        } else if (x > static_cast<int>(hit.x) + 90) {  // past the character's far arm
            after += red ? 1 : 0;
        }
    }
    EXPECT_GT(before, static_cast<int>(hit.x) / 2) << start.x << " " << hit.x;
    EXPECT_EQ(after, 0);
}

INSTANTIATE_TEST_SUITE_P(Phone, WeaponPresentationWindowTest,
                         ::testing::Values(TobbleTestSupport::WindowSize{540, 960}),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace WeaponPresentationWindowTests
