#include "tests/game/Scripts/Ui/Screens/Roulette/ShopWindowsFixture.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "tests/support/LayoutAudit.h"

namespace ShopWindowsTests {
namespace {

// The shop windows' templates under the game's canvas settings (1080 x 1920 reference, Expand) at a
// phone and a desktop size, every part shown: each active text at least 13 px and fitting its
// rectangle's height, each button at least 32 x 32 px and inside the window (the full-screen
// backdrop may pass its edges). The audit's canvas is its own, beside the fixture's window canvas.
class ShopWindowsLayoutAuditTest : public ShopWindowsFixture {
protected:
    using Audit = TobbleTestSupport::LayoutAudit;
};

TEST_F(ShopWindowsLayoutAuditTest, TextsAreReadableAndButtonsTappableAtPhoneAndDesktopSizes) {
    using S = Content::ShopWindowsContent;
    Audit::EachTemplate(
        "AuditCanvas",
        {S::RoulettePath, S::CoinsCellPath, S::GemsCellPath, S::FragmentsCellPath, S::CoinsMiniBankPath,
         S::GemsMiniBankPath, S::SettingsPopupPath},
        [](engine::GameObject& window) {
            window.SetActive(true);
            for (engine::Transform* part : window.GetComponentsInChildren<engine::Transform>(true)) {
                const std::string& name = part->GetGameObject().Name();
                // Every part shown, but not the strip template (it is laid at the canvas's edge).
                if (name.rfind('_', 0) == 0 && name != "_RouletteItemTemplate") {
                    part->GetGameObject().SetActive(true);
                }
            }
            for (engine::Text* text : window.GetComponentsInChildren<engine::Text>(true)) {
                if (text->GetText().empty()) {
                    text->SetText("50 COINS RECIEVED!");
                }
            }
        },
        {.fewestTexts = 1, .unbounded = "_Background"});
}

}  // namespace
}  // namespace ShopWindowsTests
