/*
 * Drives the older developer menu and its colour schemes from description to visible control. A
 * content object lists widget descriptions, DevMenuManager::Initialize turns them into views, and
 * the tests then work those views by simulated fingers or direct calls and compare the recorded
 * callbacks. Descriptions and their callbacks are therefore set up before Initialize, and views
 * are looked up after it. The later tests apply colour schemes to scene objects, first directly
 * and then through the schemes widget, which edits the shared storage in place. The settings and
 * storage singletons are reset around each test, so such edits do not carry over.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "game/UaUtilities/Runtime/ColorSchemesEditor/ObjectColorScheme.h"
#include "game/UaUtilities/Runtime/Scripts/DevCanvas.h"
#include "game/UaUtilities/Runtime/Scripts/Views/UIColorSchemesWidget.h"
#include "game/UaUtilities/Runtime/Scripts/Views/UIWidgetViews.h"
#include "tests/game/UaUtilities/Runtime/V2/DevMenuFixture.h"

namespace DevCanvasTests {
namespace {

using namespace UaUtilities;
using ColorSchemeEditor::ColorSchemeStorage;

// A game's content of the older menu: the common switches, then one button of its own; the hooks
// record what the menu called.
class GameContent : public OptionalDevContent {
public:
    // The backgrounds start at index 1, "Night", which is why one step left later reports "Day".
    // The button is added after the base constructor has listed the common switches, so it comes
    // last in the menu.
    GameContent() : OptionalDevContent({"Day", "Night"}, 1, engine::Color(0.1f, 0.2f, 0.3f, 1.0f)) {
        AddButtonWidget("Reset level", "RESET", [this] { calls.push_back("reset"); });
    }
    void OnUnlockAll() override { calls.push_back("unlock"); }
    void OnChangeUIUX(bool isActive) override { calls.push_back(isActive ? "ui on" : "ui off"); }
    void OnChangeBackground(const std::string& name) override { calls.push_back("background " + name); }
    // The colour itself is not recorded, just the fact that the hook ran.
    void OnChangeBackgroundColor(const engine::Color&) override { calls.push_back("colour"); }

    std::vector<std::string> calls;
};

// Adds nothing of its own, but the base already lists the transparency slider at index 0, so
// widgets that a test adds start at index 1.
class PlainContent : public BaseDevContent {};

// An unknown description kind.
class ForeignWidget : public Widget {};
// The separators on both sides show how far the building came: "Before" gets a view, "After" must
// not.
class ContentWithForeignWidget : public BaseDevContent {
public:
    ContentWithForeignWidget() {
        AddSeparator("Before");
        Add(std::make_shared<ForeignWidget>());
        AddSeparator("After");
    }
};

// The object, or a thrown failure (the test ends there).
template <class T>
T& Must(T* object) {
    // The ASSERT macros of gtest return without a value and so cannot be used in a function that
    // returns a reference. An exception also leaves nested calls such as Must(Must(x).y) at the
    // first missing object.
    if (object == nullptr) {
        throw std::runtime_error("missing object");
    }
    return *object;
}

// Unwraps the handle and leaves the null check to the pointer overload.
template <class T>
T& Must(const engine::Ref<T>& object) {
    return Must(object.Get());
}

// The view component of the content's i-th description.
template <class V>
V& ViewAt(const BaseDevContent& content, std::size_t index) {
    // The index follows the order of the descriptions, with the transparency slider at 0.
    // Initialize must have run, since it creates the views. An index out of range, a missing view
    // or a view of another type throws instead of returning something unusable.
    return Must(Must(content.Widgets().at(index)->InstantiatedWidget()).GetComponent<V>());
}

class DevCanvasTest : public DevMenuTests::DevMenuFixture {
protected:
    void SetUp() override {
        DevMenuFixture::SetUp();
        // The schemes view writes picked colours into the storage itself, so without a reset here
        // and in TearDown a later test would start from an edited preset.
        DevMenuSettings::ResetInstance();
        ColorSchemeStorage::ResetInstance();
    }
    void TearDown() override {
        DevMenuSettings::ResetInstance();
        ColorSchemeStorage::ResetInstance();
        DevMenuFixture::TearDown();
    }

    static engine::Vector2 CentreOf(const engine::GameObject& object) {
        engine::Vector3 corners[4];
        Must(object.GetComponent<engine::RectTransform>()).GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre. Callers pass
        // it on as a finger position, which relies on world and screen coordinates agreeing for
        // this canvas.
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    static void Tap(const engine::GameObject& object) {
        // The point is taken once, before the press, so that both events hit the same place. Press
        // and release get a frame each, so the input code sees them one after the other.
        const engine::Vector2 at = CentreOf(object);
        engine::Input::FingerDown(0, at);
        RunFrame();
        engine::Input::FingerUp(0, at);
        RunFrame();
    }
    static std::vector<std::string> Labels(const DevMenu& menu) {
        std::vector<std::string> labels;
        for (engine::Transform* child : Must(menu.widgetContainer).GetTransform().Children()) {
            // Takes the first text under each direct child, inactive ones included, so a hidden
            // view is listed too.
            const auto* text = child->GetGameObject().GetComponentInChildren<engine::Text>(true);
            // A child without a text still adds an empty entry, which keeps the list in step with
            // the children and makes an unexpected one show up in the comparison.
            labels.push_back(text != nullptr ? text->GetText() : "");
        }
        return labels;
    }
    // Looks the menu up afresh on each call and throws if none has been built.
    static DevMenu& Menu() { return Must(DevCanvas::Instance().GetDevMenu()); }
};

TEST_F(DevCanvasTest, OptionalContentListsTheCommonSwitchesAfterTheTransparencySliderWithTheOutline) {
    GameContent content;
    DevMenuManager::Initialize(content);
    RunFrame();
    DevCanvas& canvas = DevCanvas::Instance();
    EXPECT_FALSE(canvas.IsMenuShown());
    canvas.ChangeDevMenuVisibility(true);
    RunFrame();

    // This order also fixes the indexes used below: 1 is "Unlock all", 2 is "UI/UX" and 3 is
    // "Background".
    EXPECT_EQ(Labels(Menu()),
              (std::vector<std::string>{"Прозрачность меню", "Unlock all", "UI/UX", "Background",
                                        "BackgroundColor", "Game settings", "Reset level"}));
    // The slider starts at 0: the menu's background is fully transparent.
    auto& opacity = ViewAt<UISliderWidget>(content, 0);
    EXPECT_FLOAT_EQ(Must(opacity.slider).Value(), 0.0f);
    EXPECT_FLOAT_EQ(Must(Menu().opacityImage).GetColor().a, 0.0f);
    // The change reaches the background image and the value text within this call; no frame runs
    // before the checks.
    Must(opacity.slider).SetValue(0.6f);
    EXPECT_FLOAT_EQ(Must(Menu().opacityImage).GetColor().a, 0.6f);
    EXPECT_EQ(Must(opacity.valueText).GetText(), "0.6");

    // Every outlined text takes the settings' colour as stored (not scaled to 1) and offset.
    for (const auto& widget : content.Widgets()) {
        for (auto* outline :
             Must(widget->InstantiatedWidget()).GetComponentsInChildren<engine::Outline>(true)) {
            EXPECT_EQ(outline->EffectColor(), engine::Color(255.0f, 189.0f, 0.0f, 1.0f));
            EXPECT_EQ(outline->EffectDistance(), engine::Vector2(2.0f, -3.0f));
        }
    }

    // The button is pressed through real input, while the switch and the tumbler are driven
    // directly through their view and click event.
    Tap(Must(ViewAt<UIButtonWidget>(content, 1).button).GetGameObject());
    ViewAt<UISwitchWidget>(content, 3).Left();
    Must(ViewAt<UITumblerWidget>(content, 2).button).OnClick().Invoke();
    // Three entries for three actions: building and showing the menu called no hook. The first
    // press of the tumbler reports "ui off", so it starts switched on.
    EXPECT_EQ(content.calls, (std::vector<std::string>{"unlock", "background Day", "ui off"}));
}

TEST_F(DevCanvasTest, FourFingersLiftedTogetherOpenTheMenuAndADraggedButtonIsNoClick) {
    PlainContent content;
    DevMenuManager::Initialize(content);
    RunFrame();
    DevCanvas& canvas = DevCanvas::Instance();
    // The transparency slider alone, at 0.
    EXPECT_EQ(Labels(Menu()), std::vector<std::string>{BaseDevContent::OpacityLabel});

    // Four fingers lifted in two frames: nothing; four lifted in one frame: the menu.
    Fingers(4);
    // Fingers 10 and 11 go up first, at x = 100 and 110; 12 and 13 follow in a later frame. Lifts
    // must not be added up across frames, or this would open the menu.
    for (int i = 10; i < 12; ++i) {
        engine::Input::FingerUp(i, {10.0f * static_cast<float>(i), 20.0f});
    }
    RunFrame();
    RunFrame();
    LiftFingers(0);
    for (int i = 12; i < 14; ++i) {
        engine::Input::FingerUp(i, {10.0f * static_cast<float>(i), 20.0f});
    }
    RunFrame();
    RunFrame();
    EXPECT_FALSE(canvas.IsMenuShown());
    Fingers(4);
    LiftFingers(4);
    EXPECT_TRUE(canvas.IsMenuShown());
    std::vector<bool> shown;
    // Subscribed after the gesture has opened the menu, so the list begins with the closing below.
    DevCanvas::OnDevContentEnable() += [&shown](bool visible) { shown.push_back(visible); };
    Tap(Must(Menu().closeButton).GetGameObject());
    EXPECT_FALSE(canvas.IsMenuShown());

    // Dragged and released over itself: moved, not opened; a tap opens.
    const engine::GameObject& button = Must(canvas.draggableButton).GetGameObject();
    // Kept from before the drag, because the button moves along and its centre is needed later as
    // the starting point.
    const engine::Vector2 from = CentreOf(button);
    engine::Input::FingerDown(0, from);
    RunFrame();
    // Six steps of 20 take the finger 120 to the right, one step a frame. The button follows, so
    // the release lands on the object that was pressed; without the drag rule that would count as
    // a click.
    for (int step = 1; step <= 6; ++step) {
        engine::Input::FingerMove(0, from + engine::Vector2(20.0f * static_cast<float>(step), 0.0f));
        RunFrame();
    }
    engine::Input::FingerUp(0, from + engine::Vector2(120.0f, 0.0f));
    RunFrame();
    EXPECT_FALSE(canvas.IsMenuShown());
    // Asks for more than half of the finger's 120, not for the exact distance.
    EXPECT_GT(CentreOf(button).x, from.x + 60.0f);
    // Tap works out the centre again, so it hits the button at its new place.
    Tap(button);
    EXPECT_TRUE(canvas.IsMenuShown());
    // One entry for closing and one for the tap; the drag in between must leave none.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));

    // Hidden image: transparent but still clickable.
    canvas.ChangeDevMenuVisibility(false);
    BaseDevContent::OnChangeDebugButtonVisibility().Invoke(false);
    EXPECT_EQ(Must(Must(canvas.draggableButton).image).GetColor(), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    Tap(button);
    EXPECT_TRUE(canvas.IsMenuShown());
}

TEST_F(DevCanvasTest, AnUnknownKindStopsTheBuildingAfterTheViewsBeforeIt) {
    ContentWithForeignWidget content;
    // The exception passes through Initialize to the caller, but the menu and the views already
    // made stay, which is why the labels can still be read.
    EXPECT_THROW(DevMenuManager::Initialize(content), engine::NotImplementedException);
    EXPECT_EQ(Labels(Menu()), (std::vector<std::string>{BaseDevContent::OpacityLabel, "Before"}));
    // An id that no widget carries gives null, not an exception.
    EXPECT_EQ(content.GetWidget<UISeparatorWidget>("nothing"), nullptr);
}

// The older views' initialisation and control rules.
TEST_F(DevCanvasTest, ViewsShowTheirValuesBeforeListeningAndCallBackAsTheControlsChange) {
    std::vector<std::string> calls;
    PlainContent content;
    // With the transparency slider at 0, the descriptions get these indexes: 1 switch, 2 and 3
    // dropdowns, 4 slider, 5 radio buttons, 6 colour, 7 whole-number input. ViewAt below depends
    // on this order.
    content
        .AddSwitchWidget(
            "Switch", {"A", "B", "C"}, 0,
            std::function<void(int, const std::string&)>([&calls](int index, const std::string& item) {
                calls.push_back("change " + std::to_string(index) + " " + item);
            }))
        .AddDropdownWidget(
            "Dropdown at 2", {"x", "y", "z"},
            [&calls](int index) { calls.push_back("dropdown " + std::to_string(index)); }, 2, "second")
        .AddDropdownWidget(
            "Dropdown at 0", {"x", "y"},
            [&calls](int index) { calls.push_back("dropdown0 " + std::to_string(index)); }, 0)
        .AddSlider("Slider", 1.0f, 12.0f, 25.0f, nullptr)
        .AddRadiobuttonsWidget(
            "Radio", {"r0", "r1", "r2", "r3"},
            [&calls](int index) { calls.push_back("radio " + std::to_string(index)); }, 1)
        .AddColorWidget("Colour", engine::Color(1.0f, 0.0f, 0.0f, 0.25f), nullptr)
        .AddInputIntWidget("Int", 5,
                           [&calls](int value) { calls.push_back("int " + std::to_string(value)); });
    // These two callbacks are set on the description itself, in addition to the one passed to
    // AddSwitchWidget, and before Initialize builds the view.
    auto* switchWidget = dynamic_cast<SwitchWidget*>(content.Widgets()[1].get());
    switchWidget->OnValueChange = [&calls](const std::string& item) { calls.push_back("value " + item); };
    switchWidget->OnIndexChange = [&calls](int index) { calls.push_back("index " + std::to_string(index)); };
    DevMenuManager::Initialize(content);
    // The dropdown that starts at 2 reports its value while it is being built. The one that starts
    // at 0 stays silent, as do the switch, the radio buttons and the input.
    EXPECT_EQ(calls, std::vector<std::string>{"dropdown 2"});
    calls.clear();
    // "second" is the id given as the last argument of the first dropdown, and GetWidget finds the
    // view by it.
    EXPECT_EQ(Must(Must(content.GetWidget<UIDropdownWidget>("second")).dropdown).Value(), 2);

    // Left from 0 wraps to the last item; the three callbacks in their order.
    auto& switchView = ViewAt<UISwitchWidget>(content, 1);
    switchView.Left();
    EXPECT_EQ(Must(switchView.selectedText).GetText(), "C");
    EXPECT_EQ(calls, (std::vector<std::string>{"change 2 C", "value C", "index 2"}));
    calls.clear();
    // Right from the last index, 2, wraps to 0, where the switch began.
    switchView.Right();
    EXPECT_EQ(switchView.Current(), 0);
    calls.clear();

    // A value below the range shows the clamped value.
    auto& slider = ViewAt<UISliderWidget>(content, 4);
    // The description asks for 1 in a range of 12 to 25, so the text shows 12.0; the texts carry
    // one decimal.
    EXPECT_EQ(Must(slider.valueText).GetText(), "12.0");
    EXPECT_EQ(Must(slider.minText).GetText(), "12.0");
    EXPECT_EQ(Must(slider.maxText).GetText(), "25.0");

    // Radio at 1: on, no call; choosing 3 calls with 3.
    auto& radio = ViewAt<UIRadioButtonsWidget>(content, 5);
    ASSERT_EQ(radio.Toggles().size(), 4u);
    EXPECT_TRUE(Must(radio.Toggles()[1]).IsOn());
    Must(radio.Toggles()[3]).SetIsOn(true);
    // One entry alone is expected: a toggle that goes off because another was chosen must not
    // report.
    EXPECT_EQ(calls, std::vector<std::string>{"radio 3"});
    calls.clear();

    // The alpha slider starts at 1 whatever the colour's alpha.
    auto& colour = ViewAt<UIColorWidget>(content, 6);
    // The description's colour has alpha 0.25, so a slider that followed it would show 0.25 here.
    EXPECT_FLOAT_EQ(Must(Must(colour.alphaSlider).slider).Value(), 1.0f);
    EXPECT_EQ(Must(Must(colour.alphaSlider).labelText).GetText(), UIColorWidget::AlphaLabel);

    // A whole-number input shows its default and passes on only whole numbers.
    auto& input = ViewAt<UIInputWidget>(content, 7);
    EXPECT_EQ(Must(input.defaultValueText).GetText(), "5");
    // "4x" must be refused as a whole, not read as 4. The single entry below comes from "42", and
    // the default of 5 was not reported either.
    Must(input.inputField).OnEndEdit().Invoke("4x");
    Must(input.inputField).OnEndEdit().Invoke("42");
    EXPECT_EQ(calls, std::vector<std::string>{"int 42"});
}

// --- Object colour schemes and their view ---------------------------------------------------------

class ObjectColorSchemeTest : public DevCanvasTest {
protected:
    // The object's name matters: the first scheme of the shipped storage reaches its line through
    // it in the view test.
    engine::LineRenderer* MakeLine() {
        engine::GameObject* object = Create("SchemeLine");
        return object->AddComponent<engine::LineRenderer>();
    }
};

TEST_F(ObjectColorSchemeTest, ApplyColoursTheTargetOrEveryMarkedObjectAndRevertRestoresTheTargetsOwn) {
    engine::Image* badge = Create("SchemeBadge")->AddComponent<engine::Image>();
    badge->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    ColorSchemeEditor::ObjectColorScheme scheme("Badge", 7);
    scheme.schemeType = ColorSchemeEditor::SchemeType::UiImage;
    // The target is given by object name and matches the badge created above.
    scheme.target = "SchemeBadge";
    ColorSchemeEditor::ObjectColorSchemePreset red(1);
    red.Colors[0] = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    scheme.RevertChanges();  // before any application: nothing to restore
    EXPECT_EQ(badge->GetColor(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    scheme.Apply(red);
    EXPECT_EQ(badge->GetColor(), red.Colors[0]);
    // A second application before the revert: what comes back must be the grey from before the
    // first one, not the red, so the original colours are remembered once and not overwritten.
    scheme.Apply(ColorSchemeEditor::ObjectColorSchemePreset(1));
    scheme.RevertChanges();
    EXPECT_EQ(badge->GetColor(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));

    // With a marker id every marked object takes the preset; the target is left alone.
    scheme.targetId = 3;
    std::vector<engine::Image*> marked;
    // Two markers match the scheme's id 3 and one does not. The three objects share a name, so the
    // marker id alone decides which are coloured.
    for (int id : {3, 3, 4}) {
        engine::GameObject* object = Create("Marked");
        auto* image = object->AddComponent<engine::Image>();
        auto* marker = object->AddComponent<ColorSchemeEditor::ColorSchemeTargetMarker>();
        marker->target = image;
        marker->id = id;
        marked.push_back(image);
    }
    scheme.Apply(red);
    EXPECT_EQ(marked[0]->GetColor(), red.Colors[0]);
    EXPECT_EQ(marked[1]->GetColor(), red.Colors[0]);
    // The marker with id 4 does not match, so its image keeps the white it was created with.
    EXPECT_EQ(marked[2]->GetColor(), engine::Color::White());
    EXPECT_EQ(badge->GetColor(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));

    // No target to read: nothing remembered, revert does nothing.
    ColorSchemeEditor::ObjectColorScheme empty("Empty", 8);
    empty.schemeType = ColorSchemeEditor::SchemeType::UiImage;
    // A marker id but no target name: the marked objects are coloured, yet there is no target
    // whose colours could be remembered.
    empty.targetId = 3;
    empty.Apply(ColorSchemeEditor::ObjectColorSchemePreset(1));
    EXPECT_FALSE(empty.OriginalPreset().has_value());
    empty.RevertChanges();
    // The image was red before and took the default white of the new preset. Still being white
    // shows that the revert changed nothing; a restored colour would be red.
    EXPECT_EQ(marked[0]->GetColor(), engine::Color::White());
}

TEST_F(ObjectColorSchemeTest, AccessesReadAndWriteTheirKindOnly) {
    engine::LineRenderer* line = MakeLine();
    engine::Text* text = Create("Text")->AddComponent<engine::Text>();
    auto material = engine::Material::Create();
    const ColorSchemeEditor::LineRendererColorAccess lineAccess;
    const ColorSchemeEditor::TextMeshColorAccess textAccess;
    ColorSchemeEditor::MaterialSchemeAdapter materialAccess;
    // The adapter handles one colour per listed shader property, in this order.
    materialAccess.shaderProperties = {"_Color", "_Tint"};
    const engine::Color a(1.0f, 0.0f, 0.0f, 1.0f);
    const engine::Color b(0.0f, 0.0f, 1.0f, 1.0f);
    // A target holds a component or a material, and the other part stays null. Each access has to
    // check that it got its own kind.
    ColorSchemeEditor::ColorTarget onLine{line, nullptr};
    ColorSchemeEditor::ColorTarget onText{text, nullptr};
    ColorSchemeEditor::ColorTarget onMaterial{nullptr, material};

    lineAccess.SetColor(onLine, {a, b});
    EXPECT_EQ(lineAccess.GetColor(onLine), (std::vector<engine::Color>{a, b}));
    lineAccess.SetColor(onLine, {});  // nothing for an empty array
    EXPECT_EQ(line->StartColor(), a);
    EXPECT_EQ(lineAccess.GetColorFieldNameByIndex(0), "StartColor");
    // An index past the end still gives the last field's name here, whereas the material adapter
    // below returns an empty name.
    EXPECT_EQ(lineAccess.GetColorFieldNameByIndex(5), "EndColor");
    EXPECT_TRUE(lineAccess.GetColor(onText).empty());  // another kind: nothing

    textAccess.SetColor(onText, {});  // all components 0 for an empty array
    EXPECT_EQ(text->GetColor(), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The text access is handed a line and must leave it alone, so the start colour is still the
    // one set above.
    textAccess.SetColor(onLine, {b});
    EXPECT_EQ(line->StartColor(), a);

    materialAccess.SetColor(onMaterial, {b});  // only as many as both lists hold
    EXPECT_EQ(material->GetColor("_Color"), b);
    // Reading gives one colour for each listed property, even though the write before it supplied
    // just one.
    EXPECT_EQ(materialAccess.GetColor(onMaterial).size(), 2u);
    EXPECT_EQ(materialAccess.GetColorFieldNameByIndex(1), "_Tint");
    EXPECT_EQ(materialAccess.GetColorFieldNameByIndex(2), "");
}

TEST_F(ObjectColorSchemeTest, TheGradientTextureHoldsColumnIAtIOverWidth) {
    engine::Gradient gradient;
    gradient.SetColorKeys({{engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 0.0f}, {engine::Color::White(), 1.0f}});
    const auto texture = ColorSchemeEditor::ShaderUtils::GenerateTextureFromGradient(gradient, 4, 2);
    EXPECT_EQ(texture->WrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(texture->GetFilterMode(), engine::FilterMode::Bilinear);
    EXPECT_EQ(texture->AnisoLevel(), 8);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 2; ++y) {
            // The columns of a texture 4 wide hold 0, 0.25, 0.5 and 0.75, so the last one does not
            // reach the gradient's end; dividing by width - 1 would give 1 there. Both rows hold
            // the same values, and the tolerance leaves room for rounding to 8-bit channels.
            EXPECT_NEAR(texture->GetPixel(x, y).r, static_cast<float>(x) / 4.0f, 0.01f) << x << ", " << y;
        }
    }
}

// The shipped storage: the line scheme first (two presets with gradients), the badge second.
TEST_F(ObjectColorSchemeTest, TheSchemesViewChoosesTheFirstSchemeInItsFirstFrameAndEditsItsPreset) {
    engine::LineRenderer* line = MakeLine();
    // A grey of the line's own, which the revert further down has to bring back.
    line->SetStartColor(engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    line->SetEndColor(engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    Create("SchemeBadge")->AddComponent<engine::Image>();
    std::vector<std::pair<engine::Color, int>> picked;
    // Holds the colour that the storage had at the moment of each callback, which is how the order
    // of callback and storing is checked.
    std::vector<engine::Color> storedWhenPicked;
    PlainContent content;
    content.AddColorSchemeWidget([&](const engine::Color& color, int schemeId) {
        picked.emplace_back(color, schemeId);
        const auto& scheme = ColorSchemeStorage::Instance()->Schemes()[0];
        storedWhenPicked.push_back(scheme.colorSchemes[0].Colors[0]);
    });
    DevMenuManager::Initialize(content);
    auto& view = ViewAt<UIColorSchemesWidget>(content, 1);
    RunFrame();
    EXPECT_EQ(view.CurrentScheme(), nullptr);  // the first frame of a shown menu chooses
    DevCanvas::Instance().ChangeDevMenuVisibility(true);
    RunFrame();

    // A reference to the live storage, not a copy: the checks below compare addresses with it and
    // see the view's edits through it.
    auto& schemes = ColorSchemeStorage::Instance()->Schemes();
    ASSERT_GE(schemes.size(), 2u);
    ASSERT_EQ(view.CurrentScheme(), &schemes[0]);
    EXPECT_EQ(view.CurrentPreset(), &schemes[0].colorSchemes[0]);
    EXPECT_EQ(view.CurrentAdapterProperty(), 0);
    EXPECT_EQ(Must(Must(view.colorWidget).label).GetText(), "StartColor");
    EXPECT_TRUE(Must(view.presetsDropdown).GetGameObject().ActiveSelf());
    // Choosing the scheme has also applied its first preset to the line, without a further step.
    EXPECT_EQ(line->ColorGradient(), schemes[0].colorSchemes[0].Gradient);
    // The preview: the preset's gradient, 256 x 8.
    ASSERT_TRUE(Must(view.gradientPreview).GetGameObject().ActiveSelf());
    const auto* texture =
        dynamic_cast<const engine::Texture2D*>(Must(view.gradientPreview).GetTexture().get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->Height(), 8);
    // The expected colour goes through Color32 to get the same 8-bit rounding as the pixel, so the
    // two can be compared exactly.
    EXPECT_EQ(texture->GetPixel(0, 0),
              engine::Color(engine::Color32(schemes[0].colorSchemes[0].Gradient.Evaluate(0.0f))));

    // A pick reaches the description's callback with the scheme id before the preset stores it.
    const engine::Color before = schemes[0].colorSchemes[0].Colors[0];
    // Drops whatever was recorded while the menu was being shown, so entry 0 below belongs to this
    // pick.
    picked.clear();
    storedWhenPicked.clear();
    view.OnColorChanged(engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].second, schemes[0].schemeId);
    EXPECT_EQ(storedWhenPicked[0], before);
    EXPECT_EQ(schemes[0].colorSchemes[0].Colors[0], engine::Color(0.0f, 1.0f, 0.0f, 1.0f));

    // Revert: the line's own colours from before the first application.
    view.OnRevert();
    EXPECT_EQ(line->StartColor(), engine::Color(0.3f, 0.3f, 0.3f, 1.0f));

    // The badge scheme: one colour field, no gradient preview.
    Must(view.schemesDropdown).SetValue(1);
    // The dropdown's index is the scheme's position in the storage, and setting it changes the
    // current scheme within the call, with no frame in between.
    EXPECT_EQ(view.CurrentScheme(), &schemes[1]);
    EXPECT_FALSE(Must(view.gradientPreview).GetGameObject().ActiveSelf());
    EXPECT_EQ(Must(Must(view.colorWidget).label).GetText(), "Color");
    // A scheme of one preset: its list is hidden, the preset applied at once.
    engine::Text* caption = Create("SchemeText")->AddComponent<engine::Text>();
    // The text object has to exist by now, because choosing the scheme applies its preset
    // immediately and looks for its target then.
    Must(view.schemesDropdown).SetValue(3);
    EXPECT_FALSE(Must(view.presetsDropdown).GetGameObject().ActiveSelf());
    EXPECT_EQ(caption->GetColor(), schemes[3].colorSchemes[0].Colors[0]);
}

}  // namespace
}  // namespace DevCanvasTests
