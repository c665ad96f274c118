#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/UaUtilities/Runtime/V2/ColorScheme/ColorScheme.h"
#include "game/UaUtilities/Runtime/V2/Widgets/ColorSchemeWidget.h"
#include "tests/game/UaUtilities/Runtime/V2/DevMenuFixture.h"

namespace DevMenuTests {
namespace {

using namespace UaMenu;
using namespace UaMenu::ColorSchemeEditor;

constexpr const char* SchemeId = "6f1c2a10-0b7e-4c55-9a3e-1d2c3b4a5e01";
constexpr const char* SquareId = "a1000000-0000-4000-8000-000000000001";
constexpr const char* TrailId = "a1000000-0000-4000-8000-000000000002";

class ColorSchemeTest : public DevMenuFixture {
protected:
    static ColorScheme& Example() {
        ColorScheme* scheme = ColorSchemeManager::GetScheme(SchemeId);
        if (scheme == nullptr) {
            throw std::runtime_error("no example scheme");
        }
        return *scheme;
    }
    static engine::SpriteRenderer* Listening(const char* name, const char* target) {
        engine::GameObject* object = Create(name);
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        auto* listener = object->AddComponent<ColorSchemeListener>();
        listener->colorSchemeId = SchemeId;
        listener->schemeTargetId = target;
        return sprite;
    }
};

// The shipped scheme: targets of the five types and two presets that hold a colour for every colour
// id; ids are GUIDs and colour ids "<target id>.<index>".
TEST_F(ColorSchemeTest, TheShippedSchemeKeepsTheInvariant) {
    ColorScheme& scheme = Example();
    ASSERT_EQ(scheme.targets.size(), 5u);
    EXPECT_EQ(scheme.presets.size(), 2u);
    for (const auto& preset : scheme.presets) {
        for (const auto& target : scheme.targets) {
            for (const auto& colorId : target.ColorIds()) {
                EXPECT_EQ(preset.colors.count(colorId), 1u) << colorId;
            }
        }
    }
    EXPECT_EQ(scheme.targets[1].ShaderParams(), (std::vector<std::string>{"startColor", "endColor"}));
    EXPECT_EQ(scheme.targets[1].GetColorId("endColor"), std::string(TrailId) + ".1");
    EXPECT_EQ(Target::ColorIdToTargetId(std::string(TrailId) + ".1"), TrailId);
    EXPECT_EQ(scheme.targets[4].ShaderParams(),
              (std::vector<std::string>{"_Color"}));  // the empty name filled
    const std::string id = NewId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
}

// Listeners follow their own target's colour and every preset change; a colour within the tolerance,
// or one of an inactive preset, raises nothing; removing the active last preset makes preset 0 active
// without recolouring.
TEST_F(ColorSchemeTest, ListenersFollowTheActivePreset) {
    engine::SpriteRenderer* square = Listening("Square", SquareId);
    engine::SpriteRenderer* other = Listening("Other", TrailId);  // a trail target on a sprite: nothing
    RunFrame();
    ColorScheme& scheme = Example();
    EXPECT_TRUE(SameColor(square->GetColor(), scheme.GetColor(std::string(SquareId) + ".0")));
    int events = 0;
    ColorSchemeManager::OnColorChanged() += engine::Delegate<void(ColorScheme*, const std::string&)>(
        [&](ColorScheme*, const std::string&) { ++events; });
    const std::string colorId = std::string(SquareId) + ".0";
    scheme.SetColor(scheme.presets[0], colorId, scheme.presets[0].colors[colorId]);
    EXPECT_EQ(events, 0);
    scheme.SetColor(scheme.presets[1], colorId, {0, 0, 0, 1});
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(SameColor(scheme.presets[1].colors[colorId], {0, 0, 0, 1}));
    scheme.SetColor(scheme.presets[0], scheme.targets[0], 0, {0, 1, 0, 1});
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(SameColor(square->GetColor(), {0, 1, 0, 1}));
    const engine::Color otherBefore = other->GetColor();
    scheme.SetActivePreset(1);
    EXPECT_TRUE(SameColor(square->GetColor(), {0, 0, 0, 1}));
    EXPECT_TRUE(SameColor(other->GetColor(), otherBefore));
    EXPECT_THROW(scheme.SetActivePreset(2), engine::ArgumentOutOfRangeException);

    int presetEvents = 0;
    ColorSchemeManager::OnPresetChanged() +=
        engine::Delegate<void(ColorScheme*)>([&](ColorScheme*) { ++presetEvents; });
    scheme.RemovePreset(1);
    EXPECT_EQ(scheme.activePreset, 0);
    EXPECT_EQ(presetEvents, 0);
    scheme.AddPreset();
    EXPECT_TRUE(SameColor(scheme.presets[1].colors[colorId], {1, 1, 1, 1}));
}

// A preset read without a colour of a target gets it white, with a warning.
TEST_F(ColorSchemeTest, MissingColoursAreFilledWhiteAtLoad) {
    ColorScheme scheme("Broken");
    Target target;
    target.type = TargetTypes::LineRenderer;
    scheme.targets.push_back(target);
    scheme.presets.emplace_back();
    scheme.presets[0].colors[target.GetColorId(0)] = {1, 0, 0, 1};
    engine::ScopedLogCapture logged;
    scheme.OnAfterLoad();
    EXPECT_TRUE(SameColor(scheme.presets[0].colors.at(target.GetColorId(1)), {1, 1, 1, 1}));
    EXPECT_TRUE(logged->Contains(engine::LogLevel::Warning, target.GetColorId(1)));
}

// The capture menu's widget works on copies: an edit recolours the scene and is saved; the revert
// returns to the manager's unedited colour; the next run applies the saved colours by id.
TEST_F(ColorSchemeTest, TheWidgetEditsCopiesAndSavesThem) {
    engine::SpriteRenderer* square = Listening("Square", SquareId);
    RunFrame();
    const std::string colorId = std::string(SquareId) + ".0";
    const engine::Color unedited = Example().presets[0].colors.at(colorId);
    auto model = std::make_shared<ColorSchemeModel>();
    Menu().AddWidget(model);
    auto& view = ViewOf<ColorSchemeView>(*model);
    ASSERT_EQ(view.colorSchemes().size(), 1u);
    EXPECT_FALSE(view.schemesView->GetGameObject().ActiveSelf());  // one scheme: no scheme list
    EXPECT_EQ(view.TargetsModel()->Value(), 0);
    EXPECT_TRUE(SameColor(view.ColorWidgetModel()->Value(), unedited));
    view.ColorWidgetModel()->SetValue({0.1f, 0.2f, 0.3f, 1.0f});
    EXPECT_TRUE(SameColor(square->GetColor(), {0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_TRUE(SameColor(Example().presets[0].colors.at(colorId), unedited));
    ViewOf<ColorView>(*view.ColorWidgetModel()).RevertColor();
    EXPECT_TRUE(SameColor(square->GetColor(), unedited));
    view.ColorWidgetModel()->SetValue({0.4f, 0.5f, 0.6f, 1.0f});
    Menu().SaveData();
    EXPECT_NE(UaData().find("\"color_scheme_model\""), std::string::npos);

    Relaunch();
    ColorSchemeManager::Reset();
    engine::SpriteRenderer* again = Listening("Square", SquareId);
    RunFrame();
    DevContent::SetIsSerializationEnabled(true);
    Menu().AddWidget(std::make_shared<ColorSchemeModel>());
    EXPECT_TRUE(SameColor(again->GetColor(), {0.4f, 0.5f, 0.6f, 1.0f}));
}

}  // namespace
}  // namespace DevMenuTests
