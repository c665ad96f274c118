#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "tests/game/Scripts/Ui/Screens/SlotsRoulette/SlotsFixture.h"
#include "tests/support/LayoutAudit.h"

namespace SlotsTests {
namespace {

// The slot-machine template under the game's canvas settings (1080 x 1920 reference, Expand) at a
// phone and a desktop size, each panel shown in turn with every part on: every text is at least 13 px
// and fits its rectangle's height, every button is at least 32 x 32 px and inside the window.
class SlotsLayoutAuditTest : public SlotsFixture {
protected:
    using Audit = TobbleTestSupport::LayoutAudit;
};

TEST_F(SlotsLayoutAuditTest, EveryPanelWithEveryPartShown) {
    Audit::AtEachSize("UiCanvas", [](engine::Canvas& canvas, int width, int height) {
        engine::GameObject* window = engine::Object::Instantiate(
            engine::Templates::Load(Content::SlotsContent::SlotsRoulettePath), &canvas.GetTransform());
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
            // Every button is checked against the window's edges, the backdrops too.
            Audit::Check(*shown, canvas, width, height, {.fewestTexts = 4, .unbounded = {}});
        }
        engine::Object::DestroyImmediate(window);
    });
}

}  // namespace
}  // namespace SlotsTests
