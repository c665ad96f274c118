/*
 * Fills the menu with sample widgets whose handlers write their changes to the log. Start turns
 * saving on, adds the tabs and then works through them by moving the default tab index forward; a
 * call that names an index uses that one instead. Values and handlers are set before a model is
 * added, since AddWidget binds the view and may apply a saved value straight away.
 */
#include "game/UaUtilities/Runtime/V2/Example/TestDevContent.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/RefVisitor.h"
#include "game/UaUtilities/Runtime/V2/DevContent.h"
#include "game/UaUtilities/Runtime/V2/Panels/AbTestWidget.h"
#include "game/UaUtilities/Runtime/V2/Widgets/CameraUtilities.h"
#include "game/UaUtilities/Runtime/V2/Widgets/ColorSchemeWidget.h"
#include "game/UaUtilities/Runtime/V2/Widgets/TransformWidget.h"

namespace UaMenu::Example {

namespace {

std::string ColorText(const engine::Color& color) {
    char text[64];
    // Opaque blue gives RGBA(0.000, 0.000, 1.000, 1.000), 32 characters; a text too long for the
    // buffer is cut to 63 characters and the terminator.
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", color.r, color.g, color.b, color.a);
    return text;
}

std::string VectorText(const engine::Vector2& vector) {
    char text[48];
    // The pair 0 and -1 becomes (0.00, -1.00).
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", vector.x, vector.y);
    return text;
}

std::string VectorText(const engine::Vector3& vector) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", vector.x, vector.y, vector.z);
    return text;
}

void Say(const std::string& line) {
    engine::Log::Info(line);
}

}  // namespace

void TestDevContent::Start() {
    // Comes first because AddWidget applies saved values only while saving is enabled; it also
    // makes the menu if there is none yet.
    DevContent::SetIsSerializationEnabled(true);
    DevContent& menu = DevContent::Instance();
    TabsWidget& tabs = *menu.tabs;
    // AddWidget puts a widget straight into the container of its tab index, so the tabs have to
    // exist before the widgets.
    tabs.AddTab(TabIcon::Gear);
    tabs.AddTab(TabIcon::Dice);
    tabs.AddTab(TabIcon::Flask);
    tabs.AddTab(TabIcon::Wrench);
    menu.AddTransparencySlider();
    menu.AddWidget(std::make_shared<AbTestModel>());
    menu.AddWidget(std::make_shared<ColorSchemeModel>());
    // What a tester of this build reads and keeps first: the build, saving or reloading the set-up,
    // and the cameras.
    menu.AddBuildInfoWidget();
    menu.AddSaveLoadButtons();
    menu.AddWidget(std::make_shared<CameraUtilitiesModel>());

    // Affects later calls that give no index; widgets already placed stay where they are.
    menu.SetDefaultTabIndex(1);
    auto first = std::make_shared<SeparatorModel>();
    first->SetLabel("FIRST TAB");
    menu.AddWidget(first);

    _colorModel = std::make_shared<ColorModel>();
    _colorModel->SetLabel("My Color");
    _colorModel->SetIsCollapsed(true);
    _colorModel->SetValue({0.0f, 0.0f, 1.0f, 1.0f});
    // Assigned after SetValue, so setting the starting blue does not reach the log.
    _colorModel->onChange = [](const engine::Color& color) { Say("Color: " + ColorText(color)); };
    menu.AddWidget(_colorModel);

    auto button = std::make_shared<ButtonModel>();
    button->SetLabel("Some Button");
    button->SetButton("Click Me");
    button->onClick = [] { Say("Button click"); };
    menu.AddWidget(button);

    auto dropdown = std::make_shared<DropdownModel>();
    dropdown->SetLabel("My Dropdown");
    dropdown->SetOptions({"Option1", "Option2", "Option3"});
    dropdown->onChange = [](int index, const std::string& option) {
        Say("Dropdown Field " + std::to_string(index) + ": " + option);
    };
    menu.AddWidget(dropdown);
    // Replaces the options of a model that already has its view; a saved value has by now been
    // applied against the first three options.
    dropdown->SetOptions({"New Option 1", "New option 2", "New Option 3", "New Option 4"});

    menu.SetDefaultTabIndex(2);
    auto second = std::make_shared<SeparatorModel>();
    second->SetLabel("SECOND TAB");
    // The explicit 1 wins over the default 2, so this goes to container 1 while the inputs below,
    // which name no index, go to container 2.
    menu.AddWidget(second, 1);

    auto number = std::make_shared<FloatInputModel>();
    number->SetLabel("Some Float");
    number->SetValue(125.5f);
    number->SetPlaceholder("37.5");
    number->onChange = [](float value) { Say("Float field " + NumberText(value)); };
    menu.AddWidget(number);

    auto whole = std::make_shared<IntInputModel>();
    whole->SetLabel("Some Int");
    whole->SetValue(12);
    whole->SetPlaceholder("33");
    whole->onChange = [](int value) { Say("Int field " + std::to_string(value)); };
    menu.AddWidget(whole);

    auto text = std::make_shared<InputModel>();
    text->SetLabel("Some Text");
    text->SetValue("Default");
    text->SetPlaceholder("Enter text...");
    text->onChange = [](const std::string& value) { Say("Field " + value); };
    menu.AddWidget(text);

    const std::vector<std::string> options = {"Option 1", "Option 2", "OPT3", "Foooooooooo"};
    auto radio = std::make_shared<RadioModel>();
    radio->SetLabel("Some Radio");
    radio->SetOptions(options);
    radio->SetValue(1);
    radio->onChange = [](int value) { Say("Radio Field " + std::to_string(value)); };
    menu.AddWidget(radio);

    auto divider = std::make_shared<SeparatorModel>();
    divider->SetLabel("SECOND DIVIDER");
    menu.AddWidget(divider, 1);

    auto slider = std::make_shared<SliderModel>();
    slider->SetLabel("Some Slider");
    slider->SetMin(12.0f);
    slider->SetMax(25.0f);
    slider->SetValue(1.0f);
    slider->onChange = [](float value) { Say("Slider Field " + NumberText(value)); };
    menu.AddWidget(slider, 1);

    auto switcher = std::make_shared<SwitchModel>();
    switcher->SetLabel("Some Switch");
    switcher->SetOptions(options);
    switcher->SetValue(1);
    switcher->onChange = [](int index, const std::string& option) {
        Say("Switch Field " + std::to_string(index) + ": " + option);
    };
    menu.AddWidget(switcher, 1);

    auto tumbler = std::make_shared<TumblerModel>();
    tumbler->SetLabel("Some Tumbler");
    // The std::string is needed because two character pointers cannot be joined with +.
    tumbler->onChange = [](bool on) { Say(std::string("Tumbler Field ") + (on ? "True" : "False")); };
    menu.AddWidget(tumbler, 1);

    menu.SetDefaultTabIndex(3);
    auto vector2 = std::make_shared<Vector2Model>();
    vector2->SetLabel("Vector 2");
    vector2->SetValue({0.0f, -1.0f});
    vector2->onChange = [](const engine::Vector2& value) { Say("Vector2 Field " + VectorText(value)); };
    menu.AddWidget(vector2);

    auto vector3 = std::make_shared<Vector3Model>();
    vector3->SetLabel("Vector 3");
    vector3->SetValue({1.0f, 0.0f, 0.0f});
    vector3->onChange = [](const engine::Vector3& value) { Say("Vector3 Field " + VectorText(value)); };
    menu.AddWidget(vector3);

    auto transform = std::make_shared<TransformModel>();
    transform->SetLabel("Transformation");
    // The pointer is read once, here, so assigning objectToTransform after Start does not change
    // what the widget edits.
    transform->SetTransform(objectToTransform.Get());
    transform->onChange = [] { Say("Transform Changed"); };
    menu.AddWidget(transform);

    menu.SetDefaultTabIndex(4);
    auto group = std::make_shared<WidgetGroupModel>();
    group->SetLabel("Test Group");
    // The group is added to the menu before its children, which then go in through the group and
    // take no tab index. NullableWidget follows the same order.
    menu.AddWidget(group);
    auto inGroup = std::make_shared<InputModel>();
    inGroup->SetLabel("Input in group");
    inGroup->SetValue("I'm value");
    group->AddWidget(inGroup);
    auto selector = std::make_shared<DropdownModel>();
    selector->SetLabel("Selector");
    selector->SetOptions({"Opt 1", "Opt 2", "Opt 3"});
    group->AddWidget(selector);
    auto groupColor = std::make_shared<ColorModel>();
    groupColor->SetLabel("Color in group");
    groupColor->SetIsCollapsed(true);
    groupColor->SetDefaultColor({0.0f, 0.0f, 1.0f, 1.0f});
    group->AddWidget(groupColor);

    auto nullableText = std::make_shared<InputModel>();
    nullableText->SetValue("Some default value");
    // The temporary ends with this statement. The menu keeps the group, and the handlers captured
    // a copy of the callback rather than the object, so nothing refers back to it. A null callback
    // is tested before it is called.
    NullableWidget<InputModel>("Nullable input", false, nullableText, nullptr);

    auto nullableColorModel = std::make_shared<ColorModel>();
    nullableColorModel->SetIsCollapsed(false);
    nullableColorModel->SetDefaultColor({0.0f, 1.0f, 1.0f, 1.0f});
    // The callback is a constructor argument and so exists before the object it asks about; holder
    // is filled in afterwards. The pointer inside is weak because the object's group owns the
    // callback, and a shared one would form a cycle that is not freed. The member therefore has to
    // keep the object alive, or lock would fail.
    auto holder = std::make_shared<std::weak_ptr<NullableWidget<ColorModel>>>();
    _nullableColor =
        std::make_shared<NullableWidget<ColorModel>>("Nullable color", true, nullableColorModel, [holder] {
            auto nullable = holder->lock();
            std::shared_ptr<ColorModel> value;
            // A change reported while the constructor is still running finds holder empty and is
            // logged as null.
            if (nullable && nullable->TryGetWidget(value)) {
                Say("Nullable color: " + ColorText(value->Value()));
            } else {
                Say("Nullable color: null");
            }
        });
    *holder = _nullableColor;
}

void TestDevContent::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    // The one scene reference held here; the two kept models are shared pointers and are not
    // visited.
    refs(objectToTransform);
}

}  // namespace UaMenu::Example
