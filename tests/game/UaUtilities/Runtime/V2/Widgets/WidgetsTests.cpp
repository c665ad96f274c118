/*
 * Drives widget models and their views in both directions and checks that the two agree and how
 * often callbacks are raised. A test makes a model, hands it to the menu with AddWidget, and then
 * fetches the linked view through ViewOf, which throws while no view is linked. Values set on a
 * model are read back from its view; clicks, drags and typed text on a view are read back from the
 * model. Callbacks count or log into locals captured by reference, so those locals have to outlive
 * the last value change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "game/UaUtilities/Runtime/V2/Widgets/TransformWidget.h"
#include "game/UaUtilities/Runtime/V2/Widgets/WidgetViews.h"
#include "tests/game/UaUtilities/Runtime/V2/DevMenuFixture.h"

namespace DevMenuTests {
namespace {

using namespace UaMenu;

class WidgetsTest : public DevMenuFixture {};

// Every kind: a value set before adding is only stored (the view shows it at Init, no callback); after
// adding, a different value raises the kind's callback and onWidgetValueChanged once, the same value
// again nothing.
TEST_F(WidgetsTest, SettersRaiseOnceAndOnlyWhenLinked) {
    DevContent& menu = Menu();
    // One row of the table below. shownBefore may run only after the row's model has been added,
    // because it looks up the linked view. calls points at the counter that the kind's own
    // callback increments.
    struct Case {
        std::string name;
        std::shared_ptr<WidgetModel> model;
        std::function<void()> setBefore;
        std::function<void()> setAfter;
        std::function<bool()> shownBefore;
        int* calls;
    };
    int sliderCalls = 0, tumblerCalls = 0, inputCalls = 0, intCalls = 0, floatCalls = 0, colorCalls = 0,
        vectorCalls = 0, dropdownCalls = 0;
    auto slider = std::make_shared<SliderModel>();
    slider->onChange = [&](float) { ++sliderCalls; };
    auto tumbler = std::make_shared<TumblerModel>();
    tumbler->onChange = [&](bool) { ++tumblerCalls; };
    auto input = std::make_shared<InputModel>();
    input->onChange = [&](const std::string&) { ++inputCalls; };
    auto whole = std::make_shared<IntInputModel>();
    whole->onChange = [&](int) { ++intCalls; };
    auto number = std::make_shared<FloatInputModel>();
    number->onChange = [&](float) { ++floatCalls; };
    auto color = std::make_shared<ColorModel>();
    color->onChange = [&](const engine::Color&) { ++colorCalls; };
    auto vector = std::make_shared<Vector3Model>();
    vector->onChange = [&](const engine::Vector3&) { ++vectorCalls; };
    auto dropdown = std::make_shared<DropdownModel>();
    // The options come before any value, since an index outside them raises no callback. Both
    // values used later, 2 and 1, lie within these three options.
    dropdown->SetOptions({"a", "b", "c"});
    dropdown->onIndexChange = [&](int) { ++dropdownCalls; };
    // The rows share one protocol although their callbacks differ in signature. Each setBefore
    // value differs from its setAfter value; equal ones would leave the counters at 0.
    const std::vector<Case> cases = {
        {"slider", slider, [&] { slider->SetValue(0.5f); }, [&] { slider->SetValue(0.75f); },
         [&] { return ViewOf<SliderView>(*slider).slider->Value() == 0.5f; }, &sliderCalls},
        {"tumbler", tumbler, [&] { tumbler->SetValue(true); }, [&] { tumbler->SetValue(false); },
         [&] { return ViewOf<TumblerView>(*tumbler).onIndicator->ActiveSelf(); }, &tumblerCalls},
        {"input", input, [&] { input->SetValue("one"); }, [&] { input->SetValue("two"); },
         [&] { return ViewOf<InputView>(*input).input->GetText() == "one"; }, &inputCalls},
        {"int", whole, [&] { whole->SetValue(7); }, [&] { whole->SetValue(8); },
         [&] { return ViewOf<InputView>(*whole).input->GetText() == "7"; }, &intCalls},
        {"float", number, [&] { number->SetValue(2.5f); }, [&] { number->SetValue(3.0f); },
         [&] { return ViewOf<InputView>(*number).input->GetText() == "2.5"; }, &floatCalls},
        {"colour", color,
         [&] {
             color->SetValue({1, 0, 0, 1});
         },
         [&] {
             color->SetValue({0, 1, 0, 1});
         },
         [&] {
             return SameColor(ViewOf<ColorView>(*color).picker->CurrentColor(), {1, 0, 0, 1});
         },
         &colorCalls},
        {"vector", vector,
         [&] {
             vector->SetValue({1, 2, 3});
         },
         [&] {
             vector->SetValue({4, 5, 6});
         },
         [&] { return ViewOf<Vector3View>(*vector).fields[2]->GetText() == "3"; }, &vectorCalls},
        {"dropdown", dropdown, [&] { dropdown->SetValue(2); }, [&] { dropdown->SetValue(1); },
         [&] { return ViewOf<DropdownView>(*dropdown).dropdown->Value() == 2; }, &dropdownCalls},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        int changed = 0;
        // The handler refers to a counter that ends with this iteration, while the model lives on,
        // so a row's model must not change value once its row is done.
        row.model->onWidgetValueChanged += engine::Delegate<void()>([&changed] { ++changed; });
        row.setBefore();
        EXPECT_EQ(*row.calls, 0);
        // Stops here on failure, as the next check needs the view that adding links.
        ASSERT_TRUE(menu.AddWidget(row.model));
        EXPECT_TRUE(row.shownBefore());
        EXPECT_EQ(*row.calls, 0);
        row.setAfter();
        // The same value a second time: the first call makes the change, and the repeat must leave
        // both counts at 1.
        row.setAfter();
        EXPECT_EQ(*row.calls, 1);
        // This counter is never reset, so 1 also shows that neither the value set before adding
        // nor the adding itself raised the event.
        EXPECT_EQ(changed, 1);
    }
}

// Vectors and colours within 1e-10 squared are the same value; dropdown values outside the options
// are stored without callbacks; the switch wraps and raises its three callbacks in order; a radio
// reuses, makes and destroys toggles; a nullable widget is null while its group is collapsed.
TEST_F(WidgetsTest, KindRules) {
    DevContent& menu = Menu();
    int vectorCalls = 0;
    auto vector = std::make_shared<Vector2Model>();
    vector->onChange = [&](const engine::Vector2&) { ++vectorCalls; };
    menu.AddWidget(vector);
    vector->SetValue({5e-6f, 5e-6f});  // 5e-11 squared
    EXPECT_EQ(vectorCalls, 0);
    // The squared distance is 4e-10 from zero and 2.5e-10 from the pair set just before, so it
    // exceeds 1e-10 whichever of the two the model holds.
    vector->SetValue({2e-5f, 0.0f});
    EXPECT_EQ(vectorCalls, 1);

    std::vector<std::string> dropdownLog;
    auto dropdown = std::make_shared<DropdownModel>();
    dropdown->SetOptions({"a", "b"});
    dropdown->onChange = [&](int index, const std::string& text) {
        dropdownLog.push_back(std::to_string(index) + text);
    };
    menu.AddWidget(dropdown);
    // The valid indices are 0 and 1. The widget is already linked, so the silence comes from the
    // index and not from a missing view.
    dropdown->SetValue(5);
    EXPECT_EQ(dropdown->Value(), 5);
    EXPECT_TRUE(dropdownLog.empty());

    std::vector<std::string> switchLog;
    auto switcher = std::make_shared<SwitchModel>();
    switcher->SetOptions({"first", "second", "third"});
    // Starts on the last of three options, so that one step right has to wrap from 2 to 0. It is
    // set before the callbacks are assigned and keeps the log empty.
    switcher->SetValue(2);
    switcher->onIndexChange = [&](int index) { switchLog.push_back("index " + std::to_string(index)); };
    switcher->onValueChange = [&](const std::string& text) { switchLog.push_back("value " + text); };
    switcher->onChange = [&](int index, const std::string& text) {
        switchLog.push_back("change " + std::to_string(index) + " " + text);
    };
    menu.AddWidget(switcher);
    auto* switchView = &ViewOf<SwitchView>(*switcher);
    switchView->rightButton->OnClick().Invoke();
    EXPECT_EQ(switcher->Value(), 0);
    EXPECT_EQ(switchLog, (std::vector<std::string>{"index 0", "value first", "change 0 first"}));
    EXPECT_EQ(switchView->current->GetText(), "first");
    // The step left from 0 wraps the other way, back to 2.
    switchView->leftButton->OnClick().Invoke();
    EXPECT_EQ(switcher->Value(), 2);

    auto radio = std::make_shared<RadioModel>();
    radio->SetOptions({"1", "2", "3", "4", "5", "6"});
    menu.AddWidget(radio);
    auto* radioView = &ViewOf<RadioView>(*radio);
    ASSERT_EQ(radioView->toggles.size(), 6u);
    // Index 3 is the last one that survives the cut from six options to four. The same pointer
    // afterwards proves that the toggle was reused, and its text that it was relabelled from "4"
    // to "d".
    engine::Toggle* kept = radioView->toggles[3].Get();
    radio->SetOptions({"a", "b", "c", "d"});
    ASSERT_EQ(radioView->toggles.size(), 4u);
    EXPECT_EQ(radioView->toggles[3].Get(), kept);
    EXPECT_EQ(kept->GetComponentInChildren<engine::Text>(true)->GetText(), "d");
    // No option has index -1, so a callback that never came cannot pass for a choice.
    int radioChoice = -1;
    radio->onChange = [&](int index) { radioChoice = index; };
    radioView->toggles[2]->SetIsOn(true);
    EXPECT_EQ(radioChoice, 2);

    int nullableChanges = 0;
    auto inner = std::make_shared<InputModel>();
    NullableWidget<InputModel> nullable("maybe", true, inner, [&] { ++nullableChanges; });
    std::shared_ptr<InputModel> got;
    // The group starts collapsed, so the call reports false although the inner widget exists.
    EXPECT_FALSE(nullable.TryGetWidget(got));
    ViewOf<WidgetGroupView>(*nullable.group).SetActive(true);
    EXPECT_TRUE(nullable.TryGetWidget(got));
    EXPECT_EQ(got, inner);
    inner->SetValue("x");
    // The total since construction, read after the group was expanded and the inner value set;
    // looking the widget up does not add to it.
    EXPECT_EQ(nullableChanges, 2);
    // The inner widget's view has to sit below the group's container, not elsewhere in the menu.
    EXPECT_TRUE(ViewOf<InputView>(*inner).GetTransform().IsChildOf(
        ViewOf<WidgetGroupView>(*nullable.group).container->GetTransform()));
}

// Dragging a vector component: the movement times the multiplier gathers until whole steps move the
// value; the steps leave the accumulator with their sign, so a step other than 1 does not run away.
TEST_F(WidgetsTest, VectorDragMovesByWholeSteps) {
    DevContent& menu = Menu();
    auto vector = std::make_shared<Vector3Model>();
    menu.AddWidget(vector);
    auto* view = &ViewOf<Vector3View>(*vector);
    // The numbers give a multiplier of 0.5 and a step of 1: 3.4 becomes 1.7, one whole step moves
    // x to 1, and 0.7 stays behind.
    view->Drag(0, 3.4f);
    EXPECT_FLOAT_EQ(vector->Value().x, 1.0f);
    EXPECT_NEAR(view->Accumulator(0), 0.7f, 1e-5f);
    // -2.2 becomes -1.1, which is one step down with -0.1 left. Components gather separately:
    // together with the 0.7 of the first one the sum would be -0.4 and y would not move.
    view->Drag(1, -2.2f);
    EXPECT_FLOAT_EQ(vector->Value().y, -1.0f);
    EXPECT_NEAR(view->Accumulator(1), -0.1f, 1e-5f);

    view->dragStep = 0.5f;
    view->Drag(2, 1.4f);  // 0.7: one step of 0.5, 0.2 left
    EXPECT_FLOAT_EQ(vector->Value().z, 0.5f);
    EXPECT_NEAR(view->Accumulator(2), 0.2f, 1e-5f);
    // No movement is added and the remaining 0.2 is below the step of 0.5, so z stays. A further
    // step here would mean that the earlier one had not been taken off correctly.
    view->Drag(2, 0.0f);
    EXPECT_FLOAT_EQ(vector->Value().z, 0.5f);
    view->DropToDefault();
    EXPECT_TRUE(SameVector(vector->Value(), {0, 0, 0}));
}

// Typed edits: unparsable numbers are ignored, approximately equal ones too, others reach the model.
TEST_F(WidgetsTest, TypedNumbersReachTheModelWhenTheyParseAndDiffer) {
    DevContent& menu = Menu();
    std::vector<float> seen;
    auto number = std::make_shared<FloatInputModel>();
    // Set before the callback and before adding, so the starting value does not appear in seen.
    number->SetValue(1.0f);
    number->onChange = [&](float value) { seen.push_back(value); };
    menu.AddWidget(number);
    auto* view = &ViewOf<InputView>(*number);
    // "1.0000001" parses to the float next above 1, so only an approximate comparison ignores it.
    // "3x" follows the accepted 2.5, so reading just its leading digit would add a 3 to the list.
    for (const char* text : {"abc", "1.0000001", "2.5", "3x"}) {
        // Setting the text raises nothing, so the end of the edit is raised by hand with the same
        // text.
        view->input->SetTextWithoutNotify(text);
        view->input->OnEndEdit().Invoke(text);
    }
    EXPECT_EQ(seen, (std::vector<float>{2.5f}));
}

// The transform widget takes over the bound object's local values (angles in 0 to 360) without moving
// it, and moves it through its setters.
TEST_F(WidgetsTest, TransformBindsWithoutMovingAndMovesThroughItsSetters) {
    DevContent& menu = Menu();
    engine::GameObject* parent = Create("Parent");
    // The offset parent keeps local and world positions apart: the child is at (1, 1, 0) locally
    // but at (4, 5, 0) in the world, so mixing them up would fail the checks.
    parent->GetTransform().SetPosition({3, 4, 0});
    engine::GameObject* child = Create("Child", &parent->GetTransform());
    child->GetTransform().SetLocalPosition({1, 1, 0});
    child->GetTransform().SetLocalEulerAngles({0, 0, -90});
    auto model = std::make_shared<TransformModel>();
    int changes = 0;
    model->onChange = [&] { ++changes; };
    model->SetLocalPosition({9, 9, 9});  // before binding: stored only
    // Binding replaces the stored (9, 9, 9) with the child's own values. The object must not
    // receive the stored position, neither now nor when the widget is added.
    model->SetTransform(&child->GetTransform());
    menu.AddWidget(model);
    EXPECT_TRUE(SameVector(child->GetTransform().LocalPosition(), {1, 1, 0}));
    // -90 degrees is read back as 270, with a tolerance for the conversion.
    EXPECT_NEAR(model->LocalRotation().z, 270.0f, 1e-3f);
    EXPECT_EQ(changes, 0);
    auto* view = &ViewOf<TransformView>(*model);
    // From here the change travels from the view to the bound object, raising onChange once; the
    // model behind the position fields has to follow as well.
    view->SetPosition({2, 0, 0});
    EXPECT_TRUE(SameVector(child->GetTransform().LocalPosition(), {2, 0, 0}));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(SameVector(view->PositionModel()->Value(), {2, 0, 0}));
}

}  // namespace
}  // namespace DevMenuTests
