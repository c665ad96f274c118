/*
 * Feeds simulated fingers, wheel and text into canvases and checks which component reacts, in what
 * order and how often. Buttons count clicks through a caller's counter, while Recorder logs raw
 * pointer callbacks for the drag tests. Where a test queues input itself, it runs a frame before
 * looking at the result; after the fixture's Tap and Drag it checks directly. Positions are screen
 * pixels from the bottom-left corner, so most expected results follow from which rectangles
 * contain the touched point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Records the pointer events it gets; may cancel a drag after a number of drag events.
class Recorder final : public ComponentT<Recorder>,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerExitHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    // Callback names in order of arrival. The drag tests compare the whole list, so logging
    // another callback here changes what they must expect.
    std::vector<std::string> events;
    // One entry for each drag event, so its size also serves as the drag count.
    std::vector<Vector2> deltas;
    // A negative value never cancels; with 2, the first drag event passes and the second clears
    // the dragged object.
    int cancelAfterDrags = -1;

    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& data) override {
        events.push_back("drag");
        deltas.push_back(data.delta);
        if (cancelAfterDrags >= 0 && static_cast<int>(deltas.size()) >= cancelAfterDrags) {
            // The event data comes by reference, so clearing the field tells the event system to
            // drop the drag. The cancelling event is already logged at this point and therefore
            // still counts.
            data.pointerDrag = nullptr;
        }
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

class EventSystemTest : public UiFixture {
protected:
    // Adds a 100 x 50 button. The listener keeps the pointer to the counter, so the counter must
    // outlive the last click; the tests use a local declared before the button.
    Button* AddButton(const std::string& name, Transform& parent, float x, float y, int* clicks) {
        Image* image = AddImage(name, parent, x, y, 100, 50);
        Button* button = image->GetGameObject().AddComponent<Button>();
        button->OnClick().AddListener([clicks] { ++*clicks; });
        return button;
    }
};

TEST_F(EventSystemTest, PressOverButtonClicksAndIsReportedOverUi) {
    int clicks = 0;
    AddButton("Button", canvas->GetTransform(), 50, 50, &clicks);

    Input::FingerDown(0, {60, 60});
    // The second finger lands on empty screen, which shows that the over-UI answer is kept per
    // finger.
    Input::FingerDown(1, {300, 250});
    RunFrame();
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0));
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());  // the mouse is finger 0
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(1));
    // Pressing alone does not click; the count rises only when the finger lifts over the button.
    EXPECT_EQ(clicks, 0);

    Input::FingerUp(0, {60, 60});
    Input::FingerUp(1, {300, 250});
    RunFrame();
    EXPECT_EQ(clicks, 1);
    // Still over the UI in the frame the finger lifts, so the game skips that release too.
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0));
    // One more frame without the finger ends its hover.
    RunFrame();
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, ReleaseAwayFromTheButtonDoesNotClick) {
    int clicks = 0;
    AddButton("Button", canvas->GetTransform(), 50, 50, &clicks);
    Drag({60, 60}, {300, 250});
    EXPECT_EQ(clicks, 0);
    // The button covers x 50 to 150 and y 50 to 100. This drag goes 80 px sideways but ends
    // inside, so lifting there still clicks.
    Drag({60, 60}, {140, 90});  // moved, but still over it
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TopmostElementTakesThePress) {
    int below = 0;
    int above = 0;
    int overlay = 0;
    AddButton("Below", canvas->GetTransform(), 50, 50, &below);
    AddButton("Above", canvas->GetTransform(), 80, 60, &above);  // later sibling draws on top
    // Below covers x 50 to 150 and Above x 80 to 180, so (90, 70) is in both, while (55, 55) is in
    // Below alone.
    Tap({90, 70});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);
    Tap({55, 55});
    EXPECT_EQ(below, 1);

    Canvas* front = MakeCanvas("Front", 10);
    AddButton("Overlay", front->GetTransform(), 40, 40, &overlay);
    // Overlay covers x 40 to 140 and y 40 to 90, so all three buttons contain this point; the one
    // on the front canvas takes the tap and the count of Above stays at 1.
    Tap({90, 70});
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(EventSystemTest, CanvasGroupsStopTouchesOrInteraction) {
    int clicks = 0;
    Button* button = AddButton("Button", canvas->GetTransform(), 50, 50, &clicks);
    auto* group = canvas->GetGameObject().AddComponent<CanvasGroup>();

    group->SetInteractable(false);
    Tap({60, 60});
    EXPECT_EQ(clicks, 0);
    // The button's own flag was never touched: the group on its canvas is enough to make it report
    // false.
    EXPECT_FALSE(button->IsInteractable());

    group->SetInteractable(true);
    // Interaction is back on, so from here only the raycast setting can stop the click. Unlike a
    // non-interactable group, this one lets the touch pass as if no UI were there.
    group->SetBlocksRaycasts(false);
    Input::FingerDown(0, {60, 60});
    RunFrame();
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(0));
    Input::FingerUp(0, {60, 60});
    RunFrame();
    EXPECT_EQ(clicks, 0);

    group->SetBlocksRaycasts(true);
    // The group is fully open again, which leaves the button's own flag as the only thing that
    // blocks the tap.
    button->SetInteractable(false);
    Tap({60, 60});
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    Tap({60, 60});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MasksHideChildrenOutsideFromTouches) {
    Image* window = AddImage("Window", canvas->GetTransform(), 100, 100, 50, 50);
    window->GetGameObject().AddComponent<Mask>();
    int clicks = 0;
    AddButton("Wide", window->GetTransform(), 0, 0, &clicks);  // 100 wide: sticks out to the right
    Tap({120, 110});
    EXPECT_EQ(clicks, 1);
    // The button spans x 100 to 200 but the mask ends at x 150: this point is on the button and
    // outside the mask, so it neither clicks nor counts as over the UI.
    Tap({180, 110});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, DragSendsBeginDragEndWithPerEventDeltas) {
    Image* handle = AddImage("Handle", canvas->GetTransform(), 50, 50, 150, 60);
    auto* recorder = handle->GetGameObject().AddComponent<Recorder>();
    Drag({60, 60}, {140, 60}, 4);
    // Four steps over 80 px make four drag events, the first right after begin. Up is sent before
    // end.
    const std::vector<std::string> expected = {"down", "begin", "drag", "drag", "drag",
                                               "drag", "up",    "end",  "exit"};
    // The first move (20 px) passes the 10 px threshold: begin and drag come in the same frame;
    // the finger leaving ends the hover after the drag.
    EXPECT_EQ(recorder->events, expected);
    ASSERT_EQ(recorder->deltas.size(), 4u);
    // Each delta is the move since the previous event, not the distance from the press, which
    // would grow from 20 to 80. The threshold is not taken off the first one either.
    for (const Vector2& delta : recorder->deltas) {
        EXPECT_FLOAT_EQ(delta.x, 20.0f);
    }
}

TEST_F(EventSystemTest, ClearingTheDraggedObjectCancelsTheDrag) {
    Image* handle = AddImage("Handle", canvas->GetTransform(), 50, 50, 150, 60);
    auto* recorder = handle->GetGameObject().AddComponent<Recorder>();
    recorder->cancelAfterDrags = 2;
    Drag({60, 60}, {140, 60}, 4);
    // With the dragged object cleared in the second event, the remaining moves send nothing and
    // the release sends up without end.
    const std::vector<std::string> expected = {"down", "begin", "drag", "drag", "up", "exit"};
    EXPECT_EQ(recorder->events, expected);
}

TEST_F(EventSystemTest, PressingElsewhereClearsTheSelection) {
    int clicks = 0;
    Button* button = AddButton("Button", canvas->GetTransform(), 50, 50, &clicks);
    Tap({60, 60});
    // The selection outlasts the release and stays until something else is pressed.
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), &button->GetGameObject());
    EXPECT_TRUE(button->IsSelected());
    Tap({300, 250});
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr);
    EXPECT_FALSE(button->IsSelected());
}

TEST_F(EventSystemTest, OnlyTheCurrentSystemRoutesAndDisablingOneFallsBack) {
    int clicks = 0;
    AddButton("Button", canvas->GetTransform(), 50, 50, &clicks);
    GameObject* other = Create("Second");
    auto* second = other->AddComponent<EventSystem>();
    // The newest enabled system becomes current as soon as it is added, without a frame in
    // between.
    EXPECT_EQ(EventSystem::Current(), second);
    EXPECT_EQ(EventSystem::All().size(), 2u);
    Tap({60, 60});
    // If both systems routed the tap, the count would be 2.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second->CurrentSelectedGameObject() != nullptr, true);
    // Each system keeps its own selection, so the one that did not route has none.
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr);

    second->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), eventSystem);
    Tap({60, 60});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, AHandlerDisablingTheSystemMidRouteIsSafe) {
    int clicks = 0;
    Button* button = AddButton("Button", canvas->GetTransform(), 50, 50, &clicks);
    // Runs inside the click of finger 0, while finger 1's release is still waiting in the same
    // frame.
    button->OnClick().AddListener([this] { eventSystem->SetEnabled(false); });
    Input::FingerDown(0, {60, 60});
    Input::FingerDown(1, {70, 70});
    RunFrame();
    Input::FingerUp(0, {60, 60});
    Input::FingerUp(1, {70, 70});
    RunFrame();
    EXPECT_EQ(clicks, 1);  // the second finger is not routed once the system is off
    EXPECT_EQ(EventSystem::Current(), nullptr);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(1));
    // Both fingers went down on the button and finger 1's release never reaches it, so the pressed
    // state must be dropped without an up event.
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventSystemTest, WheelScrollsWhatIsUnderTheMouseAndTypingFillsTheFocusedField) {
    // Two scroll views side by side (tall content, scrolled to the top) and two fields above them.
    std::vector<RectTransform*> contents;
    for (float x : {0.0f, 200.0f}) {
        Image* view = AddImage("View", canvas->GetTransform(), x, 0, 100, 100);
        auto* scroll = view->GetGameObject().AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetScrollSensitivity(10);
        RectTransform* content = Create("Content", &view->GetTransform())->AddComponent<RectTransform>();
        // Anchored to the view's top edge across its width with a top-left pivot, so y is 0 at the
        // top and grows as the content scrolls up.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, 300});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        contents.push_back(content);
    }
    std::vector<InputField*> fields;
    for (float x : {0.0f, 200.0f}) {
        fields.push_back(AddImage("Field", canvas->GetTransform(), x, 200, 100, 30)
                             ->GetGameObject()
                             .AddComponent<InputField>());
    }

    Input::SetMousePosition({250, 50});
    // Two notches at a sensitivity of 10 move the content by 20 px.
    Input::AddMouseScroll({0, -2});  // wheel towards the user: further down the content
    RunFrame();
    EXPECT_FLOAT_EQ(contents[0]->AnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(contents[1]->AnchoredPosition().y, 20.0f);
    Input::SetMousePosition({150, 50});  // between the views: nothing scrolls
    Input::AddMouseScroll({0, -2});
    RunFrame();
    EXPECT_FLOAT_EQ(contents[1]->AnchoredPosition().y, 20.0f);

    // Queued ahead of the tap that gives focus; it must not turn up in the field afterwards.
    Input::AddText("lost");  // nothing focused yet
    Tap({10, 210});
    // The last two bytes form one UTF-8 character, so the field must keep the pair whole.
    Input::AddText("h\xC3\xA9");
    RunFrame();
    // Text from a later frame is appended to what the field already holds.
    Input::AddText("y");
    RunFrame();
    EXPECT_EQ(fields[0]->GetText(), "h\xC3\xA9y");
    EXPECT_EQ(fields[1]->GetText(), "");
    Tap({150, 280});  // pressing elsewhere ends the edit: typing goes nowhere
    Input::AddText("z");
    RunFrame();
    EXPECT_EQ(fields[0]->GetText(), "h\xC3\xA9y");
}

}  // namespace
}  // namespace engine::testing
