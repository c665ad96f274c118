#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Screen.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/scene/SceneFixture.h"

namespace TobbleTestSupport {

// The layout audit of window templates under the game's canvas settings (1080 x 1920 reference,
// Expand) at a phone and a desktop size: every active text is at least 13 px and fits its
// rectangle's height, every active button is at least 32 x 32 px and inside the window.
class LayoutAudit {
public:
    // What the audit asks of each window beyond the common checks.
    struct Rules {
        // The texts each window shows at least.
        int fewestTexts = 1;
        // A button left out of the inside-the-window check (a backdrop larger than the window).
        std::string unbounded;
    };

    // The audited sizes: a phone (540 x 960) and a desktop window (1280 x 720).
    static std::vector<std::pair<int, int>> Sizes() { return {{540, 960}, {1280, 720}}; }

    // At each audited size: the screen set to it, a canvas of the game's settings on a new object of
    // the name, the body given the canvas and the size, then the canvas destroyed.
    static void AtEachSize(const std::string& canvasName,
                           const std::function<void(engine::Canvas&, int, int)>& body) {
        for (const auto& [width, height] : Sizes()) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            engine::Screen::SetSize(width, height);
            engine::Canvas* canvas = MakeCanvas(*engine::GameObject::Create(canvasName));
            body(*canvas, width, height);
            engine::Object::DestroyImmediate(&canvas->GetGameObject());
        }
    }

    // Each template at each audited size: instantiated under the canvas, made ready by `prepare`
    // (when given), one frame run, audited and destroyed.
    static void EachTemplate(const std::string& canvasName, const std::vector<const char*>& paths,
                             const std::function<void(engine::GameObject&)>& prepare, const Rules& rules) {
        AtEachSize(canvasName, [&](engine::Canvas& canvas, int width, int height) {
            for (const char* path : paths) {
                SCOPED_TRACE(path);
                engine::GameObject* window =
                    engine::Object::Instantiate(engine::Templates::Load(path), &canvas.GetTransform());
                if (prepare) {
                    prepare(*window);
                }
                engine::FrameDriver::RunFrame(engine::testing::SceneFixture::DefaultDelta);
                Check(*window, canvas, width, height, rules);
                engine::Object::DestroyImmediate(window);
            }
        });
    }

    // The common checks on the active texts and buttons below the root, and the fewest texts.
    static void Check(const engine::GameObject& root, const engine::Canvas& canvas, int width, int height,
                      const Rules& rules) {
        const float scale = canvas.ScaleFactor();
        EXPECT_GT(scale, 0.0f);
        int texts = 0;
        for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            if (!text->GetGameObject().ActiveInHierarchy() || text->GetText().empty()) {
                continue;
            }
            ++texts;
            const std::string name = text->GetGameObject().Name() + " \"" + text->GetText() + "\"";
            EXPECT_GE(text->FontSize() * scale, 13.0f) << name;
            const auto* rect = text->GetGameObject().GetComponent<engine::RectTransform>();
            EXPECT_LE(text->PreferredHeight(), rect->GetRect().height + 0.5f) << name << " overflows";
        }
        EXPECT_GE(texts, rules.fewestTexts);
        for (engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
            if (!button->GetGameObject().ActiveInHierarchy()) {
                continue;
            }
            const std::string name = button->GetGameObject().Name();
            const engine::Rect box =
                PixelRect(*button->GetGameObject().GetComponent<engine::RectTransform>());
            EXPECT_GE(box.width, 32.0f) << name;
            EXPECT_GE(box.height, 32.0f) << name;
            if (name != rules.unbounded) {
                EXPECT_GE(box.x, -0.5f) << name;
                EXPECT_GE(box.y, -0.5f) << name;
                EXPECT_LE(box.x + box.width, static_cast<float>(width) + 0.5f) << name;
                EXPECT_LE(box.y + box.height, static_cast<float>(height) + 0.5f) << name;
            }
        }
    }

private:
    static engine::Canvas* MakeCanvas(engine::GameObject& object) {
        auto* made = object.AddComponent<engine::Canvas>();
        auto* scaler = object.AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
        object.AddComponent<engine::GraphicRaycaster>();
        return made;
    }

    // The rectangle's corners on the screen, in pixels.
    static engine::Rect PixelRect(const engine::RectTransform& rect) {
        engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        return engine::Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                            corners[2].y - corners[0].y);
    }
};

}  // namespace TobbleTestSupport
