/*
 * Boots the real game in a window, selects the grenade, clicks above the character and proves the
 * explosion by counting orange pixels in two screenshots. BootToCharacter has to succeed first,
 * because the later steps read the character's skeleton, the main camera and the weapon switcher.
 * The grenade's own event decides when the second screenshot is due, and the count from just
 * before the blast is the baseline for it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponExplosiveItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "tests/support/BootedWindowFixture.h"
#include "tests/support/Screenshot.h"

namespace GrenadeWindowTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::TobbleModule::Tobble;
using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::Weapons::Typical::WeaponExplosiveItem;

// The fireball's orange, as drawn over the arena.
bool Fireball(const engine::Color32& c) {
    // The bounds are strict and alpha is ignored: (255, 140, 0) counts, while (220, 140, 0) does
    // not.
    return c.r > 220 && c.g > 90 && c.g < 190 && c.b < 90;
}

// The booted game at phone size: a grenade thrown with the mouse over the standing character.
class GrenadeWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    static Tobble* Character() {
        const auto characters = GameServicesHub::CharacterService();
        return characters ? characters->Tobble() : nullptr;
    }
    bool BootToCharacter() {
        PresetPlayerFile(LaterLaunch);
        Boot();
        if (!PassTheLaunch()) {
            return false;
        }
        // The character is looked up again on each poll, since it may be missing at first; its
        // data object must also be active.
        const auto shown = [] {
            Tobble* character = Character();
            auto* data = character != nullptr ? character->DataComponent() : nullptr;
            return data != nullptr && data->GetGameObject().ActiveSelf();
        };
        if (!RunUntil(shown, 5.0)) {
            // ASSERT_ macros need a void function, so the failure is recorded here and the
            // returned false stops the test through its ASSERT_TRUE.
            ADD_FAILURE() << "no character" << Journal();
            return false;
        }
        Frames(90);
        return true;
    }
    // Fireball pixels in the frame on screen (saved as tobble_grenade_<name>).
    static int Count(const std::string& name) {
        // An unreadable screenshot fails the test without ending it, so the count is still
        // returned.
        engine::DecodedImage image;
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("tobble_grenade_" + name, image));
        return static_cast<int>(std::count_if(image.pixels.begin(), image.pixels.end(), Fireball));
    }
};

// The blast frame shows the fireball where the grenade lay (a wide orange cloud at the floor).
TEST_P(GrenadeWindowTest, TheBlastShowsItsFireball) {
    ASSERT_TRUE(BootToCharacter());
    GameServicesHub::WeaponSwitcher()->ActivateWeapon("Grenade");
    Frames(30);
    Tobble* character = Character();
    ASSERT_NE(character, nullptr);
    auto* skeleton = character->Skeleton();
    ASSERT_NE(skeleton, nullptr);
    auto* body = skeleton->GetPart(TobbleBodyPartsEnum::Body);
    ASSERT_NE(body, nullptr);
    const engine::Vector2 over =
        body->Position() + engine::Vector2(1.0f, 5.0f) * Common::Physics2D::WorldScale::Length;
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 screen = camera->WorldToScreenPoint({over.x, over.y, 0.0f});
    ClickAt({screen.x, screen.y});
    const auto grenades = engine::Object::FindObjectsOfType<WeaponExplosiveItem>();
    ASSERT_EQ(grenades.size(), 1u);
    bool exploded = false;
    // Subscribed right after the click, before more frames are run, so that an early blast is
    // noticed as well.
    grenades[0]->OnExploded.Add([&exploded] { exploded = true; });
    // The predicate stays false, so the full 2.0 passes. With the limit of 1.0 further down, the
    // blast has to fall between 2.0 and 3.0.
    RunUntil([&] { return false; }, 2.0);
    EXPECT_FALSE(exploded);
    // The arms and the VIP badge share the orange: the fireball is what the blast adds.
    const int before = Count("before");
    ASSERT_TRUE(RunUntil([&] { return exploded; }, 1.0));
    Frames(3);
    const int fire = Count("blast");
    // A 540 by 960 frame has 518400 pixels, so the margin of 4000 is a little under 1% of it.
    EXPECT_GT(fire, before + 4000) << before << " " << fire;
}

INSTANTIATE_TEST_SUITE_P(Phone, GrenadeWindowTest, ::testing::Values(TobbleTestSupport::WindowSize{540, 960}),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace GrenadeWindowTests
