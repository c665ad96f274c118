/*
 * Opens the HUD once and measures it at two window sizes, walking the texts and buttons below its
 * root. Font sizes become pixels through the canvas scale factor, while button corners are
 * compared with the window size directly. The scaler mode and the offers are set before the HUD
 * opens, and after each resize two frames pass before anything is measured.
 */
#include "tests/game/Scripts/Ui/HudFixture.h"

#include <string>

#include "engine/render/Screen.h"
#include "engine/ui/Text.h"

namespace HudTests {
namespace {

// The HUD under the game's canvas settings (1080 x 1920 reference, Expand) at a phone and a desktop
// size, with both offers in the column: every active text is at least 13 px, every button at least 32 x 32 px
// and inside the window.
TEST_F(HudFixture, LayoutAuditAtPhoneAndDesktopSizes) {
    auto* scaler = canvasRect->GetGameObject().GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    const std::pair<int, int> sizes[] = {{540, 960}, {1280, 720}};
    offers->offers = {Game::BusinessLogic::Models::OfferType::SlotsRouletteOffer,
                      Game::BusinessLogic::Models::OfferType::TryForFreeWeaponRewardedVideoOffer};
    OpenHud();
    // Offers are selected on one frame in ten, so twelve frames are sure to include a selection,
    // and both offer buttons are in place for the count below.
    RunFrames(12);
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Screen::SetSize(width, height);
        RunFrame();
        RunFrame();
        const engine::Canvas* canvas = canvasRect->GetGameObject().GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        const float scale = canvas->ScaleFactor();
        ASSERT_GT(scale, 0.0f);
        for (engine::Text* text : hud->sceneObject()->GetComponentsInChildren<engine::Text>()) {
            if (text->GetGameObject().ActiveInHierarchy() && !text->GetText().empty()) {
                // Font sizes are in canvas units: at a scale of 0.5 a size of 26 gives exactly 13
                // px and passes, while 25 gives 12.5 px and fails.
                EXPECT_GE(text->FontSize() * scale, 13.0f) << text->GetGameObject().Name();
            }
        }
        int buttons = 0;
        for (engine::Button* button : hud->sceneObject()->GetComponentsInChildren<engine::Button>()) {
            if (!button->GetGameObject().ActiveInHierarchy()) {
                continue;
            }
            ++buttons;
            const std::string name = button->GetGameObject().Name();
            engine::Vector3 corners[4];
            button->GetGameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
            EXPECT_GE(corners[2].x - corners[0].x, 32.0f) << name;
            EXPECT_GE(corners[2].y - corners[0].y, 32.0f) << name;
            // The half pixel of slack lets a button sit flush with the window edge despite float
            // rounding.
            EXPECT_GE(corners[0].x, -0.5f) << name;
            EXPECT_GE(corners[0].y, -0.5f) << name;
            EXPECT_LE(corners[2].x, width + 0.5f) << name;
            EXPECT_LE(corners[2].y, height + 0.5f) << name;
        }
        EXPECT_GE(buttons, 7)
            << "bank x 2, menu, subscription, bin, two offers (no favourites: the bar is hidden)";
    }
}

}  // namespace
}  // namespace HudTests
