// First: the fixture includes the weapon records before the player data.
#include "tests/game/Scripts/Ui/Popups/PopupsFixture.h"

#include <gtest/gtest.h>

#include <string>

#include "content/Builders/Results/ResultContent.h"
#include "engine/render/Screen.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

namespace PopupsTests {
namespace {

// Each popup template under the game's canvas settings (1080 x 1920 reference, Expand) at a phone
// and a desktop size: every active text is at least 13 px and fits its rectangle's height, every
// button is at least 32 x 32 px and inside the window.
class LayoutAuditTest : public PopupsFixture {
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

    static engine::Rect PixelRect(const engine::RectTransform& rect) {
        engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        return engine::Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                            corners[2].y - corners[0].y);
    }

    // Every active text of the window at least 13 px and fitting its height, every active button at
    // least 32 x 32 px and inside the window; answers the number of texts seen.
    static int Audit(engine::GameObject* popup, engine::Canvas* canvas, int width, int height) {
        const float scale = canvas->ScaleFactor();
        EXPECT_GT(scale, 0.0f);
        int texts = 0;
        for (engine::Text* text : popup->GetComponentsInChildren<engine::Text>()) {
            if (!text->GetGameObject().ActiveInHierarchy() || text->GetText().empty()) {
                continue;
            }
            ++texts;
            const std::string name = text->GetGameObject().Name();
            EXPECT_GE(text->FontSize() * scale, 13.0f) << name;
            const auto* rect = text->GetGameObject().GetComponent<engine::RectTransform>();
            EXPECT_LE(text->PreferredHeight(), rect->GetRect().height + 0.5f) << name << " overflows";
        }
        for (engine::Button* button : popup->GetComponentsInChildren<engine::Button>()) {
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
                EXPECT_LE(box.x + box.width, width + 0.5f) << name;
                EXPECT_LE(box.y + box.height, height + 0.5f) << name;
            }
        }
        return texts;
    }
};

TEST_F(LayoutAuditTest, TextsAreReadableAndButtonsTappableAtPhoneAndDesktopSizes) {
    using C = Content::PopupsContent;
    const char* paths[] = {C::LoaderPopupPath,
                           C::SocialPopupPath,
                           C::WarningPopupPath,
                           C::WeaponRewardPath,
                           C::BloodOfferPath,
                           C::NoAdsOfferPath,
                           C::PackOfferPath,
                           C::SocialSubscriptionOfferPath,
                           C::SpecialX2OfferPath,
                           C::GetFreeWeaponInstagramOfferPath,
                           C::GetFreeWeaponRewardedVideoOfferPath,
                           C::NoInternetPopupPath,
                           C::TicketRewardPath};
    const std::pair<int, int> sizes[] = {{540, 960}, {1280, 720}};
    for (const auto& [width, height] : sizes) {
        engine::Screen::SetSize(width, height);
        engine::Canvas* canvas = MakeCanvas();
        for (const char* path : paths) {
            SCOPED_TRACE(std::string(path) + " at " + std::to_string(width) + "x" + std::to_string(height));
            engine::GameObject* popup =
                engine::Object::Instantiate(engine::Templates::Load(path), &canvas->GetTransform());
            RunFrame();
            const int texts = Audit(popup, canvas, width, height);
            EXPECT_GT(texts, 0);
            engine::Object::DestroyImmediate(popup);
        }
        engine::Object::DestroyImmediate(&canvas->GetGameObject());
    }
}

// The result screens: the KO popup with every part shown at once (the grades' banners, the result,
// the follow-ups and the exit button, at full scale), the subscriber's reward popup, the
// subscription sale, the first launch's introduction (its offer shown) and the percent weapon.
TEST_F(LayoutAuditTest, ResultScreensWithEveryPartShown) {
    Content::ResultContent::Register();
    const std::pair<int, int> sizes[] = {{540, 960}, {1280, 720}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Screen::SetSize(width, height);
        engine::Canvas* canvas = MakeCanvas();
        for (const char* path :
             {Content::ResultContent::KoPopupPath, Content::ResultContent::SubscriptionRewardPopupPath,
              Content::ResultContent::SubscriptionScreenPath,
              Content::ResultContent::FirstStartSubscriptionPath,
              Content::ResultContent::GetPercentWeaponPopupPath}) {
            SCOPED_TRACE(path);
            engine::GameObject* popup =
                engine::Object::Instantiate(engine::Templates::Load(path), &canvas->GetTransform());
            for (engine::Transform* part : popup->GetComponentsInChildren<engine::Transform>(true)) {
                if (part->GetGameObject().Name().rfind('_', 0) == 0) {
                    part->GetGameObject().SetActive(true);
                    part->SetLocalScale({1.0f, 1.0f, 1.0f});
                }
            }
            RunFrame();
            EXPECT_GE(Audit(popup, canvas, width, height), 4);
            engine::Object::DestroyImmediate(popup);
        }
        engine::Object::DestroyImmediate(&canvas->GetGameObject());
    }
}

}  // namespace
}  // namespace PopupsTests
