// First: the fixture includes the weapon records before the player data.
#include "tests/game/Scripts/Ui/Screens/SlotsRoulette/SlotsFixture.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator/Animator.h"
#include "engine/render/Screen.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"

namespace SlotsTests {
namespace {

// The slot-machine template under the game's canvas settings (1080 x 1920 reference, Expand) at a
// phone and a desktop size, each panel shown in turn with every part on: every text is at least 13 px
// and fits its rectangle's height, every button is at least 32 x 32 px and inside the window.
class SlotsLayoutAuditTest : public SlotsFixture {
protected:
    engine::Canvas* MakeCanvas() {
        engine::GameObject* object = Create("UiCanvas");
        auto* made = object->AddComponent<engine::Canvas>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
        object->AddComponent<engine::GraphicRaycaster>();
        return made;
    }

    static int Audit(const engine::GameObject& panel, const engine::Canvas& canvas, int width, int height) {
        const float scale = canvas.ScaleFactor();
        int texts = 0;
        for (engine::Text* text : panel.GetComponentsInChildren<engine::Text>()) {
            if (!text->GetGameObject().ActiveInHierarchy() || text->GetText().empty()) {
                continue;
            }
            ++texts;
            const std::string name = text->GetGameObject().Name() + " \"" + text->GetText() + "\"";
            EXPECT_GE(text->FontSize() * scale, 13.0f) << name;
            const auto* rect = text->GetGameObject().GetComponent<engine::RectTransform>();
            EXPECT_LE(text->PreferredHeight(), rect->GetRect().height + 0.5f) << name << " overflows";
        }
        for (engine::Button* button : panel.GetComponentsInChildren<engine::Button>()) {
            if (!button->GetGameObject().ActiveInHierarchy()) {
                continue;
            }
            const std::string name = button->GetGameObject().Name();
            engine::Vector3 corners[4];
            button->GetGameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
            const float w = corners[2].x - corners[0].x;
            const float h = corners[2].y - corners[0].y;
            EXPECT_GE(w, 32.0f) << name;
            EXPECT_GE(h, 32.0f) << name;
            EXPECT_GE(corners[0].x, -0.5f) << name;
            EXPECT_GE(corners[0].y, -0.5f) << name;
            EXPECT_LE(corners[2].x, width + 0.5f) << name;
            EXPECT_LE(corners[2].y, height + 0.5f) << name;
        }
        return texts;
    }
};

TEST_F(SlotsLayoutAuditTest, EveryPanelWithEveryPartShown) {
    const std::pair<int, int> sizes[] = {{540, 960}, {1280, 720}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Screen::SetSize(width, height);
        engine::Canvas* canvas = MakeCanvas();
        engine::GameObject* window = engine::Object::Instantiate(
            engine::Templates::Load(Content::SlotsContent::SlotsRoulettePath), &canvas->GetTransform());
        for (const char* key :
             {SlotsRouletteScreen::SlotsMachineContentKey, SlotsRouletteScreen::GrandPrixContentKey,
              SlotsRouletteScreen::BankContentKey}) {
            SCOPED_TRACE(key);
            engine::GameObject* shown = nullptr;
            for (engine::Transform* panel : window->GetTransform().Children()) {
                panel->GetGameObject().SetActive(panel->GetGameObject().Name() == key);
                if (panel->GetGameObject().Name() == key) {
                    shown = &panel->GetGameObject();
                }
            }
            ASSERT_NE(shown, nullptr);
            // Every part on at full size: the won card, the free button's two looks, both bank pages,
            // the browser, and the collections with names and numbers.
            for (engine::Transform* part : shown->GetComponentsInChildren<engine::Transform>(true)) {
                const std::string& name = part->GetGameObject().Name();
                if (name.rfind('_', 0) == 0 || name == "Card" || name == "Name" || name == "NumberBadge" ||
                    name == "CollectionTemplate" || name == "CardTemplate") {
                    part->GetGameObject().SetActive(true);
                    part->SetLocalScale({1.0f, 1.0f, 1.0f});
                }
            }
            // The won card's animator would hide it; the shop items scale in over 0.28 s.
            for (engine::Animator* animator : shown->GetComponentsInChildren<engine::Animator>(true)) {
                animator->SetEnabled(false);
            }
            RunFrames(25);
            EXPECT_GE(Audit(*shown, *canvas, width, height), 4);
        }
        engine::Object::DestroyImmediate(window);
        engine::Object::DestroyImmediate(&canvas->GetGameObject());
    }
}

}  // namespace
}  // namespace SlotsTests
