/*
 * Checks on rendered frames that aiming a rock shows a dotted path and that a dragged bat stays
 * under the finger. World points are turned into screen points both for the simulated touches and
 * for the places where pixels are examined. The fixture stores the body's position once, and the
 * tests lay out their drags relative to it. Each test moves the finger in small steps with a frame
 * after each, then looks for the expected colour in small squares of the screenshot. Places that
 * should be empty are examined too, so a colour found everywhere would not pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Weapons/BatContent.h"
#include "content/Builders/Weapons/RockContent.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/GameInput/CommonDraggableItem.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/Typical/MeleeWeaponItem.h"
#include "game/Scripts/Game/Weapons/Typical/ThrowingWeaponItem.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponIdentifier.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/MeleeWeaponController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/ThrowingWeaponTouchController.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"
#include "tests/support/MainCamera.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"

namespace ControllerTests {
namespace {

using Game::Weapons::Typical::MeleeWeaponItem;
using Game::Weapons::Typical::ThrowingWeaponItem;
using Game::Weapons::WeaponControllers::MeleeWeaponController;
using Game::Weapons::WeaponControllers::ThrowingWeaponTouchController;

// The standing character in a 540 x 960 window, the camera 3 units high around its body.
class ThrowAndDragWindowTest : public TobbleTestSupport::WindowFixture<ControllerFixture, 540, 960> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        camera = TobbleTestSupport::AddMainCamera(3.0f * L);
        SpawnCharacter();
        RunFrames(150);
        // Read after the 150 frames and kept, so later movement of the character does not shift
        // the points the tests compute from it.
        body = P(Game::TobbleModule::TobbleBodyPartsEnum::Body).Position();
        camera->GetTransform().SetPosition(engine::Vector3(body.x, body.y, -10.0f));
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a skipped SetUp, so this also runs when no
        // character was spawned.
        Basement::GameState::Forget();
        WindowFixture::TearDown();
    }

    engine::Vector2 Screen(const engine::Vector2& world) const {
        const engine::Vector3 at = camera->WorldToScreenPoint(engine::Vector3(world.x, world.y, 0.0f));
        return {at.x, at.y};
    }

    // The frame on screen (kept as a file with TOBBLE_KEEP_SHOT set).
    engine::DecodedImage Shoot(const std::string& name) {
        engine::DecodedImage image;
        // A failed read marks the test as failed but does not stop it, so the caller still gets an
        // image object.
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("tobble_" + name, image));
        return image;
    }

    // Pixels within `radius` pixels of a world point that pass the colour test.
    int CountNear(const engine::DecodedImage& image, const engine::Vector2& world, int radius,
                  const std::function<bool(float, float, float)>& test) const {
        // Examines a square of side 2 * radius + 1 centred on the rounded screen point: radius 2
        // covers 25 pixels, radius 20 covers 1681.
        const engine::Vector2 at = Screen(world);
        // Screen points and the image's rows both count from the bottom.
        const int cx = static_cast<int>(std::lround(at.x));
        const int cy = static_cast<int>(std::lround(at.y));
        int count = 0;
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                // The part of the square outside the image is left out. A point far off screen
                // therefore gives 0, and a caller that expects a hit must first make sure the
                // point is in view.
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
                    continue;
                }
                // Rows lie one after the other from the bottom. In an image 540 wide, x = 10 and y
                // = 2 is entry 2 * 540 + 10 = 1090.
                const engine::Color32& pixel =
                    image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                 static_cast<std::size_t>(x)];
                if (test(pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f)) {
                    ++count;
                }
            }
        }
        return count;
    }
    static bool Dot(float r, float g, float b) { return r > 0.7f && g > 0.7f && b > 0.7f; }
    // Each channel has an upper limit as well, which keeps out the near-white accepted by Dot:
    // green must stay below 0.52 here and exceed 0.7 there.
    static bool Club(float r, float g, float b) {
        return r > 0.5f && r < 0.75f && g > 0.32f && g < 0.52f && b > 0.12f && b < 0.32f;
    }

    engine::Camera* camera = nullptr;
    engine::Vector2 body;
};

// The rock held to the right of the character's head, dragged up and to the left: the white dots lie
// on screen where the row's parabola puts them, arching over the head, and vanish with the throw.
TEST_F(ThrowAndDragWindowTest, TheRockIsAimedAlongItsDottedParabola) {
    Content::RockContent::Register();
    auto record = engine::Resources::Load<WeaponConfig>("Configs/Weapons/Rock");
    ASSERT_NE(record, nullptr);
    engine::GameObject* made =
        engine::Object::Instantiate(engine::Templates::Load(Content::RockContent::Rock));
    auto* rock = made->GetComponent<ThrowingWeaponItem>();
    rock->Initialize("Rock", record);
    auto controller = std::make_shared<ThrowingWeaponTouchController>();
    controller->Initialize(rock, record->WeaponControllerSettings());
    RunFrame();
    const engine::Vector2 from = body + engine::Vector2(1.2f, 0.4f) * L;
    // The drag makes sense only if the touch was taken, so a null result ends the test here.
    ASSERT_NE(controller->StartTouch(0, Screen(from)), nullptr);
    const engine::Vector2 to = from + engine::Vector2(-0.35f, 0.45f) * L;
    for (int frame = 0; frame < 10; ++frame) {
        // Ten equal steps: the first update is a tenth of the way along, the last exactly at `to`,
        // which is body + (0.85, 0.85) * L.
        controller->UpdateTouch(0, Screen(from + (to - from) * ((frame + 1) / 10.0f)));
        RunFrame(1.0 / 60.0);
    }
    const engine::DecodedImage aiming = Shoot("rock_aiming");
    auto* preview = rock->WeaponTouchTurretTrajectoryPredictor();
    ASSERT_NE(preview, nullptr);
    // Held in a local vector, so the positions can still be examined after the throw.
    const std::vector<engine::Vector2> dots = preview->GetDotPositions();
    // Must stop the test on a mismatch, because entries up to index 17 are read below.
    ASSERT_EQ(dots.size(), 20u);
    EXPECT_LT(dots[10].x, to.x) << "the row follows the drag to the left";
    EXPECT_GT(dots[5].y, to.y) << "the row rises first";
    int shown = 0;
    int inView = 0;
    // Samples dots 2, 5, 8, 11, 14 and 17.
    for (std::size_t i = 2; i < dots.size(); i += 3) {
        const engine::Vector2 at = Screen(dots[i]);
        // Dots off screen are not held against the row. The margin of 4 pixels keeps the whole 5
        // by 5 square inside the 540 x 960 image.
        if (at.x < 4.0f || at.y < 4.0f || at.x > 536.0f || at.y > 956.0f) {
            continue;
        }
        ++inView;
        // Adds one for each dot found, however many of its pixels pass, so the sum can be compared
        // with inView.
        shown += CountNear(aiming, dots[i], 2, Dot) > 0 ? 1 : 0;
    }
    // At least four of the six sampled dots must be in view. Otherwise the comparison below could
    // hold with next to nothing examined.
    ASSERT_GT(inView, 3) << "the row leaves the view";
    EXPECT_EQ(shown, inView) << "dots missing on screen";
    // Half-way between two dots far along the row there is no dot.
    const engine::Vector2 gap = (dots[16] + dots[17]) * 0.5f + engine::Vector2(0.0f, 0.4f) * L;
    // The point is also raised 0.4 L above the midpoint, clear of the row. It shows that Dot does
    // not simply accept the background.
    EXPECT_EQ(CountNear(aiming, gap, 2, Dot), 0);

    controller->EndTouch(0, Screen(to));
    RunFrame(1.0 / 60.0);
    const engine::DecodedImage thrown = Shoot("rock_thrown");
    // Looks at one of the places sampled above, a single frame after the release.
    EXPECT_EQ(CountNear(thrown, dots[8], 2, Dot), 0) << "the dots stay after the throw";
}

// The bat under the finger follows the drag: its brown club shows where the finger is, before and
// after the move, and no longer where it was.
TEST_F(ThrowAndDragWindowTest, TheDraggedBatFollowsTheFingerOnScreen) {
    Content::BatContent::Register();
    auto record = engine::Resources::Load<WeaponConfig>("Configs/Weapons/Bat");
    ASSERT_NE(record, nullptr);
    engine::GameObject* made = engine::Object::Instantiate(engine::Templates::Load(Content::BatContent::Bat));
    made->AddComponent<Game::Weapons::Utils::WeaponIdentifier>()->Identifier("Bat");
    auto* item = made->GetComponent<MeleeWeaponItem>();
    item->Initialize("Bat", record);
    auto controller = std::make_shared<MeleeWeaponController>();
    controller->Initialize(item, record->WeaponControllerSettings());
    RunFrame();
    const engine::DecodedImage empty = Shoot("bat_none");
    const engine::Vector2 from = body + engine::Vector2(1.0f, 0.8f) * L;
    const engine::Vector2 to = body + engine::Vector2(1.0f, -0.8f) * L;
    // The bat is already instantiated and initialized here but must not show at this spot. That
    // makes the brown found later a result of the touch.
    EXPECT_EQ(CountNear(empty, from, 20, Club), 0) << "brown before any bat";
    // The controller hands back the object that takes over the touch. The cast gives null if it is
    // of another type, and from here on the test drives the drag directly.
    auto* drag = dynamic_cast<Game::GameInput::CommonDraggableItem*>(controller->StartTouch(0, Screen(from)));
    ASSERT_NE(drag, nullptr);
    drag->stopDragOnOutOfScreenBounds = false;  // the fixture's arena has no bounds
    RunFrame();
    ASSERT_EQ(drag->StartTouch(0, Screen(from)), drag);
    for (int frame = 0; frame < 10; ++frame) {
        // Ten frames with the finger still give the bat time to reach it before the picture.
        drag->UpdateTouch(0, Screen(from));
        RunFrame(1.0 / 60.0);
    }
    const engine::DecodedImage held = Shoot("bat_held");
    EXPECT_GT(CountNear(held, from, 20, Club), 60) << "no bat under the finger";
    for (int frame = 0; frame < 40; ++frame) {
        // The finger arrives at frame index 29, where 30 / 30 = 1. The min then holds it there for
        // ten more frames, so the bat can catch up.
        drag->UpdateTouch(0, Screen(from + (to - from) * std::min(1.0f, (frame + 1) / 30.0f)));
        RunFrame(1.0 / 60.0);
    }
    const engine::DecodedImage dragged = Shoot("bat_dragged");
    EXPECT_GT(CountNear(dragged, to, 20, Club), 60) << "the bat did not follow the finger";
    // Together with the check above this tells a moved bat from one drawn at both places.
    EXPECT_EQ(CountNear(dragged, from, 20, Club), 0) << "the bat stayed where the drag began";
    // Released only after the last picture, so both show the bat while it is held.
    drag->EndTouch(0, Screen(to));
}

}  // namespace
}  // namespace ControllerTests
