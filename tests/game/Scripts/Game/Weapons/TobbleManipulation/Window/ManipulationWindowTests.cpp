/*
 * Boots the game and checks, by counting pixels in screenshots, that dragging a held character
 * draws a line while the mouse button is down and leaves none after release. The fixture puts its
 * weapon records in place before the boot and waits for a character to appear. The test then holds
 * that character with a test weapon and steers a drag tool through simulated mouse input, turning
 * world positions into screen positions for the pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/LayerMask.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/DragTarget.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "tests/game/Scripts/Game/Weapons/TobbleManipulation/Bout/TestWeaponRecords.h"
#include "tests/support/BootedWindowFixture.h"
#include "tests/support/Screenshot.h"

namespace ManipulationWindowTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::TobbleModule::Tobble;
using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::Weapons::TobbleManipulation::DragTarget;

// The drag line's cyan, as drawn.
bool Cyan(const engine::Color32& c) {
    // Full cyan (0, 255, 255) passes and white fails on red; an edge pixel blended half with black
    // (0, 128, 128) is not counted.
    return c.r < 80 && c.g > 200 && c.b > 200;
}

// The booted game at phone size with the test weapons beside the shipped ones.
class ManipulationWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    void SetUp() override {
        BootedWindowFixture::SetUp();
        // A skip or fatal failure in the base only returns from its own SetUp, so it has to be
        // checked here before its folder is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ManipulationBoutTests::TestWeaponRecords::Install(TOBBLE_RESOURCES, folder / "resources");
        ManipulationBoutTests::TestWeaponRecords::Register();
    }
    static Tobble* Character() {
        const auto characters = GameServicesHub::CharacterService();
        return characters ? characters->Tobble() : nullptr;
    }
    // Reports failure by its result because gtest's ASSERT macros need a void function; the caller
    // must stop on false.
    bool BootToCharacter() {
        PresetPlayerFile(LaterLaunch);
        Boot();
        if (!PassTheLaunch()) {
            return false;
        }
        const auto shown = [] {
            // Looked up afresh on each poll, since service, character and data may still be null
            // during the launch.
            Tobble* character = Character();
            auto* data = character != nullptr ? character->DataComponent() : nullptr;
            return data != nullptr && data->GetGameObject().ActiveSelf();
        };
        if (!RunUntil(shown, 5.0)) {
            ADD_FAILURE() << "no character" << Journal();
            return false;
        }
        Frames(90);
        return true;
    }
    static engine::Vector2 Screen(engine::Vector2 world) {
        const engine::Vector3 at =
            engine::Camera::Main()->WorldToScreenPoint(engine::Vector3(world.x, world.y, 0.0f));
        return {at.x, at.y};
    }
    // Checks nothing for null, so call it only once BootToCharacter has returned true.
    static engine::Vector2 PartAt(TobbleBodyPartsEnum type) {
        return Character()->Skeleton()->GetPart(type)->Position();
    }
    // The pixels of the kind in the frame on screen below the HUD's counters (the upper 140 rows, whose
    // gem is cyan too), saved as manipulation_<name>.
    static int Count(const std::string& name, const std::function<bool(const engine::Color32&)>& kind) {
        engine::DecodedImage image;
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("manipulation_" + name, image));
        // Rows are stored bottom first.
        const std::size_t below = std::min(
            image.pixels.size(), static_cast<std::size_t>(std::max(image.height - 140, 0) * image.width));
        return static_cast<int>(std::count_if(
            image.pixels.begin(), image.pixels.begin() + static_cast<std::ptrdiff_t>(below), kind));
    }
};

// Held by the test hold, the character hangs spread out in the middle of the arena; the mouse drag
// tool then pulls its head with a cyan line from the held point to the pointer, gone on release.
TEST_P(ManipulationWindowTest, AHeldCharacterAndTheMouseDragLine) {
    ASSERT_TRUE(BootToCharacter());
    GameServicesHub::WeaponSwitcher()->ActivateWeapon("Test Hold");
    Frames(2);
    auto* weapon = GameServicesHub::WeaponSwitcher()->ActiveWeapon();
    ASSERT_NE(weapon, nullptr);
    const engine::Vector2 body = PartAt(TobbleBodyPartsEnum::Body);
    weapon->GetTransform().SetPosition(engine::Vector3(body.x, body.y + 10.0f, 0.0f));
    auto* hold =
        weapon->GetGameObject().GetComponentInChildren<Game::Weapons::TobbleManipulation::WeaponTobbleHold>();
    ASSERT_NE(hold, nullptr);
    hold->Hold();
    Wait(1.0);
    // A baseline of 0 ensures that cyan counted later comes from the drag.
    EXPECT_EQ(Count("held", Cyan), 0);

    auto* tool = engine::GameObject::Create("DragTool")->AddComponent<DragTarget>();
    tool->m_DragLayers = engine::LayerMask::GetMask({"Tobble"});
    const engine::Vector2 head = PartAt(TobbleBodyPartsEnum::Head);
    engine::Input::SetMousePosition(Screen(head));
    engine::Input::SetMouseButton(0, true);
    Frames(2);
    ASSERT_NE(tool->TargetJoint(), nullptr);
    // Moving the pointer away from the grabbed point gives the line its length, at most about 6.4
    // units if the head stayed put.
    engine::Input::SetMousePosition(Screen(head + engine::Vector2(5.0f, -4.0f)));
    Frames(6);
    const int line = Count("drag_line", Cyan);
    EXPECT_GT(line, 60) << line;
    engine::Input::SetMouseButton(0, false);
    Frames(2);
    EXPECT_EQ(Count("released", Cyan), 0);
}

// A TEST_P suite runs only for the sizes instantiated here.
INSTANTIATE_TEST_SUITE_P(Phone, ManipulationWindowTest,
                         ::testing::Values(TobbleTestSupport::WindowSize{540, 960}),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace ManipulationWindowTests
