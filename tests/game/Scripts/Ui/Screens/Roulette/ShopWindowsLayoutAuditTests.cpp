#include "tests/game/Scripts/Ui/Screens/Roulette/ShopWindowsFixture.h"

#include <string>

#include "engine/render/Screen.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

namespace ShopWindowsTests {
namespace {

// The shop windows' templates under the game's canvas settings (1080 x 1920 reference, Expand) at a
// phone and a desktop size, every part shown: each active text at least 13 px and fitting its
// rectangle's height, each button at least 32 x 32 px and inside the window.
class ShopWindowsLayoutAuditTest : public ShopWindowsFixture {
protected:
    engine::Canvas* MakeCanvas() {
        engine::GameObject* object = Create("AuditCanvas");
        auto* made = object->AddComponent<engine::Canvas>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
        object->AddComponent<engine::GraphicRaycaster>();
        return made;
    }

    static engine::Rect PixelRect(const engine::RectTransform& rect) {
        engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        return engine::Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                            corners[2].y - corners[0].y);
    }

    static int Audit(engine::GameObject* window, engine::Canvas* auditCanvas, int width, int height) {
        const float scale = auditCanvas->ScaleFactor();
        EXPECT_GT(scale, 0.0f);
        int texts = 0;
        for (engine::Text* text : window->GetComponentsInChildren<engine::Text>()) {
            if (!text->GetGameObject().ActiveInHierarchy() || text->GetText().empty()) {
                continue;
            }
            ++texts;
            const std::string name = text->GetGameObject().Name();
            EXPECT_GE(text->FontSize() * scale, 13.0f) << name;
            const auto* rect = text->GetGameObject().GetComponent<engine::RectTransform>();
            EXPECT_LE(text->PreferredHeight(), rect->GetRect().height + 0.5f) << name << " overflows";
        }
        for (engine::Button* button : window->GetComponentsInChildren<engine::Button>()) {
            if (!button->GetGameObject().ActiveInHierarchy()) {
                continue;
            }
            const std::string name = button->GetGameObject().Name();
            const engine::Rect box =
                PixelRect(*button->GetGameObject().GetComponent<engine::RectTransform>());
            EXPECT_GE(box.width, 32.0f) << name;
            EXPECT_GE(box.height, 32.0f) << name;
            if (name != "_Background") {
                EXPECT_GE(box.x, -0.5f) << name;
                EXPECT_GE(box.y, -0.5f) << name;
                EXPECT_LE(box.x + box.width, static_cast<float>(width) + 0.5f) << name;
                EXPECT_LE(box.y + box.height, static_cast<float>(height) + 0.5f) << name;
            }
        }
        return texts;
    }
};

TEST_F(ShopWindowsLayoutAuditTest, TextsAreReadableAndButtonsTappableAtPhoneAndDesktopSizes) {
    using S = Content::ShopWindowsContent;
    const std::pair<int, int> sizes[] = {{540, 960}, {1280, 720}};
    for (const auto& [width, height] : sizes) {
        engine::Screen::SetSize(width, height);
        engine::Canvas* auditCanvas = MakeCanvas();
        for (const char* path : {S::RoulettePath, S::CoinsCellPath, S::GemsCellPath, S::FragmentsCellPath,
                                 S::CoinsMiniBankPath, S::GemsMiniBankPath, S::SettingsPopupPath}) {
            SCOPED_TRACE(std::string(path) + " at " + std::to_string(width) + "x" + std::to_string(height));
            engine::GameObject* window =
                engine::Object::Instantiate(engine::Templates::Load(path), &auditCanvas->GetTransform());
            window->SetActive(true);
            for (engine::Transform* part : window->GetComponentsInChildren<engine::Transform>(true)) {
                const std::string& name = part->GetGameObject().Name();
                // Every part shown, but not the strip template (it is laid at the canvas's edge).
                if (name.rfind('_', 0) == 0 && name != "_RouletteItemTemplate") {
                    part->GetGameObject().SetActive(true);
                }
            }
            for (engine::Text* text : window->GetComponentsInChildren<engine::Text>(true)) {
                if (text->GetText().empty()) {
                    text->SetText("50 COINS RECIEVED!");
                }
            }
            RunFrame();
            EXPECT_GT(Audit(window, auditCanvas, width, height), 0);
            engine::Object::DestroyImmediate(window);
        }
        engine::Object::DestroyImmediate(&auditCanvas->GetGameObject());
    }
}

}  // namespace
}  // namespace ShopWindowsTests
