/*
 * Boots the whole game in a window and plays it through simulated mouse input, from picking a
 * weapon to hurting the character. The pistols are added to the favourites through the player's
 * model, then each is chosen by clicking in the bar. The test fires whatever is in hand after that
 * loop, so the royal pistol has to be the last one picked. Shots are counted through the gun's own
 * event, the picture is judged by counting pixels of known colours in a saved screenshot, and the
 * damage by comparing health before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/FavoriteWeaponsModel.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmWeaponItemAnimated.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/Screens/Main/FavoriteWeaponsPanel.h"
#include "game/Scripts/Ui/Screens/Main/MainUi.h"
#include "tests/support/BootedWindowFixture.h"

namespace BoutWindowTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::TobbleModule::TobbleBodyPartsEnum;
using Ui::Screens::Main::FavoriteWeaponsPanel;
using Ui::Screens::Main::MainUi;

// The booted game in a phone-sized window, played with the mouse.
class AnimatedPistolsWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    // Offsets in the scene are written in design units and multiplied by this to give world units.
    static constexpr float L = Common::Physics2D::WorldScale::Length;

    // Returns nullptr when the launch is not passed, and also when the active screen is not the
    // main one, because the cast fails then. The player file is written before Boot so that the
    // game starts with it.
    std::shared_ptr<MainUi> BootToHud() {
        PresetPlayerFile(LaterLaunch);
        Boot();
        if (!PassTheLaunch()) {
            return nullptr;
        }
        WaitForTheCharacter();
        Frames(60);
        return std::dynamic_pointer_cast<MainUi>(Screens()->ActiveScreen());
    }
    // Without a main camera the failure is recorded but does not stop the test, and the world
    // point comes back unconverted.
    static engine::Vector2 OnScreen(engine::Vector2 world) {
        const engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr) {
            ADD_FAILURE() << "no main camera";
            return world;
        }
        const engine::Vector3 at = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {at.x, at.y};
    }
    // Gives the origin when the service or the part is absent, so a caller cannot tell that case
    // from a body standing at zero.
    static engine::Vector2 BodyPosition() {
        const auto characters = GameServicesHub::CharacterService();
        auto* part = characters ? characters->GetPart(TobbleBodyPartsEnum::Body) : nullptr;
        return part != nullptr ? part->Position() : engine::Vector2();
    }
    // No active weapon counts as "Finger", which matches neither pistol's id, so waiting for a
    // pistol simply goes on until it is in hand.
    static std::string InHand() {
        const auto switcher = GameServicesHub::WeaponSwitcher();
        const auto* weapon = switcher ? switcher->ActiveWeapon() : nullptr;
        return weapon != nullptr ? weapon->Id() : std::string("Finger");
    }
};

// Both pistols from the favourites bar with the mouse: a click on the handle, a click on the gun.
// The royal one, held with the mouse right of the character, fires: the frame shows the gun and its
// bullet's trail, and the health falls.
TEST_P(AnimatedPistolsWindowTest, ThePistolsComeFromTheFavouritesBarAndFireUnderTheMouse) {
    const auto hud = BootToHud();
    ASSERT_TRUE(hud) << Journal();
    const auto context = Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>();
    ASSERT_TRUE(context);
    const auto favourites =
        context->GetChild<Game::BusinessLogic::Models::FavoriteWeaponsModel>("Player", "FavoriteWeapons");
    ASSERT_TRUE(favourites);
    favourites->AddFavorite("Golden Pistol");
    favourites->AddFavorite("Royal Pistol");
    // A few frames for the bar to take up the two new favourites before it is opened.
    Frames(5);
    FavoriteWeaponsPanel* panel = hud->Favorites();
    ASSERT_NE(panel, nullptr);
    for (const char* id : {"Golden Pistol", "Royal Pistol"}) {
        SCOPED_TRACE(id);
        // The bar is opened anew for each pistol, and its entries are looked up again rather than
        // kept from the previous pass.
        ClickOn(*hud, FavoriteWeaponsPanel::WeaponsBackgroundKey);
        ASSERT_TRUE(RunUntil([panel] { return panel->IsOpened(); }, 1.0));
        Frames(30);
        const auto item = std::find_if(panel->Items().begin(), panel->Items().end(),
                                       [id](const auto& entry) { return entry->WeaponId() == id; });
        // Has to be fatal, as the next line dereferences the iterator to find where to click.
        ASSERT_NE(item, panel->Items().end());
        ClickAt(CentreOnScreen(*(*item)->sceneObject()));
        EXPECT_TRUE(RunUntil([id] { return InHand() == id; }, 2.0)) << Journal();
        Frames(30);
    }
    const auto switcher = GameServicesHub::WeaponSwitcher();
    ASSERT_TRUE(switcher);
    // The cast yields nullptr both for an empty hand and for a weapon of another type, so one
    // check covers the two.
    auto* gun = dynamic_cast<Game::Weapons::Typical::FirearmWeaponItemAnimated*>(switcher->ActiveWeapon());
    ASSERT_NE(gun, nullptr);
    int shots = 0;
    gun->OnWeaponShot.Add([&shots] { ++shots; });
    const auto characters = GameServicesHub::CharacterService();
    auto* character = characters ? characters->Tobble() : nullptr;
    ASSERT_NE(character, nullptr);
    auto* damage = character->DamageController();
    ASSERT_NE(damage, nullptr);
    const float health = damage->Health();
    // Worked out once, 1.4 design units right of the body and 0.7 above it. The finger then stays
    // at this screen point even if the character moves.
    const engine::Vector2 mouse = OnScreen(BodyPosition() + engine::Vector2(1.4f, 0.7f) * L);
    engine::Input::FingerDown(0, mouse);
    // Stops at the second shot or after 3 seconds. The result is not used here because the shot
    // count is checked at the end.
    RunUntil(
        [&] {
            // The condition also does work: each time it is polled it sends the held position
            // again, keeping the finger down at the same point while the game runs.
            engine::Input::FingerMove(0, mouse);
            return shots >= 2;
        },
        3.0);
    // One more frame with the finger still held, so the picture is taken in the middle of firing.
    engine::Input::FingerMove(0, mouse);
    Frame();
    KeepShot("royal-pistol-firing");
    engine::DecodedImage image;
    // A separate file from the kept shot, as this one is read back and its pixels counted.
    const std::string shot = (folder / "royal-firing.png").string();
    ASSERT_TRUE(engine::RenderSystem::SaveScreenshot(shot));
    ASSERT_TRUE(engine::ImageCodec::ReadPng(shot, image));
    int royal = 0;
    int trail = 0;
    for (const engine::Color32& pixel : image.pixels) {
        // Scaled to 255 the colour is about (97, 56, 158), and the bounds leave roughly 11 to 18
        // steps on either side for blending and shading.
        if (pixel.r > 80 && pixel.r < 115 && pixel.g > 45 && pixel.g < 70 && pixel.b > 140 && pixel.b < 175) {
            ++royal;  // the gun's (0.38, 0.22, 0.62)
        }
        // Needs blue above 200 while the gun's range ends below 175, so no pixel is counted twice.
        if (pixel.r > 150 && pixel.g > 120 && pixel.b > 200) {
            ++trail;  // the bullet's and its trail's lavender
        }
    }
    // The finger stays down for another half second, which gives bullets still in flight time to
    // reach the character before health is compared.
    Wait(0.5);
    engine::Input::FingerUp(0, mouse);
    Frames(2);
    EXPECT_GE(shots, 2);
    // Both pixel limits are plain counts for the one window size below, so another size may need
    // other limits.
    EXPECT_GT(royal, 100) << "the gun is on screen";
    EXPECT_GT(trail, 5) << "a bullet with its trail";
    EXPECT_LT(damage->Health(), health) << "its bullets hurt" << Journal();
}

// The suite is parameterised by window size, and another size is added by extending this list.
INSTANTIATE_TEST_SUITE_P(Sizes, AnimatedPistolsWindowTest,
                         ::testing::Values(TobbleTestSupport::WindowSize{540, 960}),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace BoutWindowTests
