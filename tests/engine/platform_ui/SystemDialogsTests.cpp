/*
 * Drives the drawn popups and toasts with injected taps and keys, and checks which button's action
 * ran, on which thread and whether the dialog was still open at that moment. Request builds
 * actions that write into the fixture's members, Show hands the request over and runs a frame, and
 * ButtonCentre then gives a point to tap. A request made on another thread waits in the main
 * thread's queue until that is drained. The last test puts the same dialogs behind the mediation
 * SDK's consent question.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/Thread.h"
#include "engine/platform/ads/HeadlessMediationSdk.h"
#include "engine/platform_ui/UiSystemDialogs.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/engine/platform_ui/OverlayFixture.h"

namespace engine::testing {
namespace {

class SystemDialogsTest : public OverlayFixture {
protected:
    // Labels and actions share an index, and each action records its own, so pressed can be
    // compared with the Positive and Negative constants.
    SystemPopupRequest Request(bool cancelable) {
        SystemPopupRequest request;
        request.title = "Update";
        request.message = "A new version is available.";
        request.isCancelable = cancelable;
        request.labels = {"Update", "Later", ""};
        for (int i = 0; i < 3; ++i) {
            // The index is captured by value, since the loop is over when a button is tapped. The
            // fixture is captured by pointer and must outlive the dialog.
            request.actions[static_cast<std::size_t>(i)] = [this, i] {
                pressed.push_back(i);
                popupOpenDuringAction = dialogs.PopupObject() != nullptr;
                actionOnMainThread = Thread::IsMainThread();
            };
        }
        return request;
    }

    // Shows the request and lays the new canvas out for the screen.
    void Show(SystemPopupRequest request) {
        dialogs.ShowPopup(std::move(request));
        RunFrame();
    }

    Vector2 ButtonCentre(const char* name) {
        return CentreOf(Child(dialogs.PopupObject(), std::string("Panel/") + name));
    }

    UiSystemDialogs dialogs;
    std::vector<int> pressed;
    // Both flags start at the opposite of what the tests expect, so an action that never ran
    // cannot satisfy them.
    bool popupOpenDuringAction = true;
    bool actionOnMainThread = false;
};

TEST_F(SystemDialogsTest, TappedButtonClosesTheDialogThenRunsItsAction) {
    Show(Request(false));
    ASSERT_NE(dialogs.PopupObject(), nullptr);
    EXPECT_NE(Child(dialogs.PopupObject(), "Panel/Positive Button"), nullptr);
    EXPECT_EQ(Child(dialogs.PopupObject(), "Panel/Neutral Button"), nullptr);  // empty label: no button

    Tap(ButtonCentre("Negative Button"));

    EXPECT_EQ(pressed, std::vector<int>{SystemPopupRequest::Negative});
    EXPECT_FALSE(popupOpenDuringAction);
    EXPECT_TRUE(actionOnMainThread);
    EXPECT_EQ(dialogs.PopupObject(), nullptr);
}

TEST_F(SystemDialogsTest, ModalBackdropKeepsTouchesFromTheGame) {
    int gameClicks = 0;
    Image* cover = AddImage("Game Button", canvas->GetTransform(), 0, 0, 400, 300);
    cover->GetGameObject().AddComponent<Button>()->OnClick().AddListener([&] { ++gameClicks; });
    Show(Request(false));

    // The point is on the game's button, which fills the canvas, so only the backdrop can keep the
    // count at 0.
    Tap({5, 5});  // outside the panel
    EXPECT_EQ(gameClicks, 0);
    EXPECT_NE(dialogs.PopupObject(), nullptr);  // not cancelable

    dialogs.HidePopup();
    RunFrame();
    // The same tap now reaches the game, which shows that the popup had been holding it back.
    // Hiding the popup ran none of its actions.
    Tap({5, 5});
    EXPECT_EQ(gameClicks, 1);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(SystemDialogsTest, TapOutsideOrBackKeyCancelsOnlyACancelableDialog) {
    struct Case {
        bool cancelable;
        bool backKey;
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "cancelable " << c.cancelable << " back key " << c.backKey);
        Show(Request(c.cancelable));
        if (c.backKey) {
            // Held for one frame and released for another, so the next case starts with the key up
            // and sees a new press.
            Input::SetKey(KeyCode::Escape, true);
            RunFrame();
            Input::SetKey(KeyCode::Escape, false);
            RunFrame();
        } else {
            Tap({5, 5});
        }
        // Compares two truth values: the dialog must be gone exactly when the request allowed
        // cancelling.
        EXPECT_EQ(dialogs.PopupObject() == nullptr, c.cancelable);
        // A tap on the panel itself never cancels.
        if (dialogs.PopupObject() != nullptr) {
            Tap(CentreOf(Child(dialogs.PopupObject(), "Panel/Title")));
            EXPECT_NE(dialogs.PopupObject(), nullptr);
        }
        // Cancelling is not an answer: none of the three actions may run.
        EXPECT_TRUE(pressed.empty());
        // Closes what the cases that cannot be cancelled left open, so each case starts without a
        // dialog.
        dialogs.HidePopup();
        RunFrame();
    }
}

TEST_F(SystemDialogsTest, RequestFromAnotherThreadIsShownOnTheMainThread) {
    // Joining first makes sure the request has been handed over, so the missing popup below means
    // it is waiting and not late.
    std::thread([&] { dialogs.ShowPopup(Request(false)); }).join();
    EXPECT_EQ(dialogs.PopupObject(), nullptr);
    MainThreadQueue::Drain();
    RunFrame();
    ASSERT_NE(dialogs.PopupObject(), nullptr);

    Tap(ButtonCentre("Positive Button"));
    EXPECT_EQ(pressed, std::vector<int>{SystemPopupRequest::Positive});
    EXPECT_TRUE(actionOnMainThread);
}

TEST_F(SystemDialogsTest, NewPopupReplacesTheShownOneAndOnlyItsButtonsWork) {
    Show(Request(false));
    // Taken while the first dialog is up, as its button cannot be looked up once it has been
    // replaced.
    const Vector2 positive = ButtonCentre("Positive Button");
    auto second = Request(false);
    second.labels = {"OK", "", ""};
    Show(std::move(second));

    Tap(CentreOf(Child(dialogs.PopupObject(), "Panel/Positive Button")));
    EXPECT_EQ(pressed, std::vector<int>{SystemPopupRequest::Positive});
    // Both requests record into the same list, so a leftover button of the first dialog would add
    // a second entry here.
    Tap(positive);  // the first dialog is gone
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(SystemDialogsTest, ToastGoesAfterItsTimeEvenWhenTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    dialogs.ShowToast("Saved");
    ASSERT_NE(dialogs.ToastObject(), nullptr);

    // RunFor rounds to whole frames, so the two checks stay a tenth of a second before and after
    // the end.
    RunFor(UiSystemDialogs::ToastSeconds - 0.1);
    EXPECT_NE(dialogs.ToastObject(), nullptr);
    RunFor(0.2);
    EXPECT_EQ(dialogs.ToastObject(), nullptr);
    // A search by name shows that the object has left the scene, beyond the dialogs merely no
    // longer pointing to it.
    EXPECT_EQ(GameObject::Find("System Toast"), nullptr);
}

TEST_F(SystemDialogsTest, ConsentAskedThroughTheDrawnDialogIsRemembered) {
    // Declared before the SDK objects, so it is destroyed after them.
    test::ScratchDataFolder folder;
    auto shared = std::make_shared<UiSystemDialogs>();
    HeadlessMediationOptions options;
    options.dialogs = shared;
    options.dispatch = [](std::function<void()> call) { MainThreadQueue::Post(std::move(call)); };
    auto sdk = std::make_shared<HeadlessMediationSdk>(options);
    bool done = false;
    // Becomes true only if the callback runs and brings no error.
    sdk->ShowCmpForExistingUser([&](const std::optional<CmpError>& error) { done = !error; });
    RunFrame();
    ASSERT_NE(shared->PopupObject(), nullptr);

    Tap(CentreOf(Child(shared->PopupObject(), "Panel/Negative Button")));
    // The order matters: the SDK's thread has to finish with the answer before the drain can run
    // the callback it posted.
    ASSERT_TRUE(sdk->WaitIdle());
    MainThreadQueue::Drain();

    EXPECT_TRUE(done);
    EXPECT_EQ(sdk->AdditionalConsentStatus(1), std::optional<bool>(false));
    // A second SDK made with default options gives the same answer, so it was stored and not just
    // held by the first. The optional holds false, meaning refused, which differs from an empty
    // one.
    EXPECT_EQ(std::make_shared<HeadlessMediationSdk>()->AdditionalConsentStatus(1),
              std::optional<bool>(false));
}

}  // namespace
}  // namespace engine::testing
