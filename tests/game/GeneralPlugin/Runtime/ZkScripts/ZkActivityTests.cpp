/*
 * Checks the Android activity bridge and the system popup manager against a simulated Java side.
 * Calls go from ZkActivity into the activity held by `side`, popups and toasts can be read back
 * from `dialogs`, and button presses and visibility reports return through Java proxies. Java work
 * is queued, so a test calls DrainJava to let it finish, then RunFrame where the result is
 * delivered through the main-thread scheduler. Checking between those two calls shows on which
 * thread, and when, a callback arrives.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Thread.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/SystemPopupService.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"
#include "tests/support/ExpectThrow.h"

namespace ZkActivityTests {
namespace {

using Index = ZkAndroidButtonOnPopup::ButtonIndex;
using NativeBridgeTesting::NativeBridgeFixture;

class ActivityTest : public NativeBridgeFixture {
protected:
    // Which proxy slots (Positive, Negative, Neutral) of the last popup call held a proxy.
    std::vector<bool> ProxySlots() {
        // Looks at the most recent popup call in the VM's record, so a popup must have been shown
        // first: back() on an empty list is undefined.
        auto calls = Vm().CallsOf(ZkActivity::METHOD_SHOW_POPUP);
        std::vector<bool> slots;
        // Arguments 4, 5 and 6 carry the three button callbacks; a slot that holds anything but a
        // proxy reads as false.
        for (std::size_t i = 4; i < 7; ++i) {
            slots.push_back(std::holds_alternative<engine::JavaProxyRef>(calls.back().args[i]));
        }
        return slots;
    }

    // Both lists are written by button callbacks on the Java thread and have no lock, so read them
    // after DrainJava has returned.
    std::vector<std::string> pressed;
    std::vector<std::string> pressThreads;
};

// Buttons are placed by their index and not by their order in the list. Labels and proxies are
// checked separately, because a slot must have both or neither.
TEST_F(ActivityTest, ShowPopupSendsButtonsByIndex) {
    // The name is captured by value, since the delegate runs long after this call has returned.
    auto press = [this](std::string name) {
        return engine::Delegate<void()>([this, name] {
            pressed.push_back(name);
            pressThreads.push_back(engine::Thread::CurrentName());
        });
    };
    struct Case {
        const char* name;
        std::vector<ZkAndroidButtonOnPopup> buttons;
        std::array<std::string, 3> labels;
        std::vector<bool> proxies;
    };
    // The first row lists "No" before "Yes", yet expects {"Yes", "No", ""}, because Positive is
    // slot 0 and Negative slot 1. In the last row index 5 matches no slot, so "Odd" leaves neither
    // a label nor a proxy, while "Ok" still takes slot 0.
    const Case cases[] = {
        {"negative then positive",
         {{"No", press("no"), Index::Negative}, {"Yes", press("yes"), Index::Positive}},
         {"Yes", "No", ""},
         {true, true, false}},
        {"none", {}, {"", "", ""}, {false, false, false}},
        {"repeated index",
         {{"A", press("a"), Index::Neutral}, {"B", press("b"), Index::Neutral}},
         {"", "", "B"},
         {false, false, true}},
        {"index 5",
         {{"Odd", press("odd"), static_cast<Index>(5)}, {"Ok", press("ok"), Index::Positive}},
         {"Ok", "", ""},
         {true, false, false}},
    };
    for (const auto& c : cases) {
        ZkActivity::ShowPopup("Title", "Message", true, c.buttons, true);
        auto popup = dialogs->CurrentPopup();
        // A fatal check, because the lines below dereference the popup.
        ASSERT_TRUE(popup) << c.name;
        EXPECT_EQ(popup->title, "Title");
        EXPECT_EQ(popup->message, "Message");
        EXPECT_TRUE(popup->isCancelable);
        EXPECT_TRUE(popup->isBoldAcceptButton);
        EXPECT_EQ(popup->labels, c.labels) << c.name;
        EXPECT_EQ(ProxySlots(), c.proxies) << c.name;
    }
    // The repeated index keeps the later button; its press arrives on the Java thread.
    ZkActivity::ShowPopup("T", "M", false, cases[2].buttons, false);
    // Both "A" and "B" were given the Neutral slot. Expecting the single entry "b" shows that the
    // callback of "A" is gone together with its label.
    ASSERT_TRUE(dialogs->Press(engine::SystemPopupRequest::Neutral));
    DrainJava();
    // Fatal too, since the next line reads element 0.
    ASSERT_EQ(pressed, std::vector<std::string>{"b"});
    EXPECT_EQ(pressThreads[0], "AndroidUI");
}

// The values are first set on the Java activity and then read through the static calls, so a
// getter that failed to cross the bridge would not return them.
TEST_F(ActivityTest, StaticCallsReachTheActivity) {
    side->Activity().SetNeedToUpdate(true);
    side->Activity().SetReferrer(true, "myapp", std::nullopt, "ref");
    EXPECT_TRUE(ZkActivity::IsNeedUpdate());
    ZkActivity::SetDebugEnable(true);
    EXPECT_TRUE(side->Activity().DebugEnabled());
    ZkActivity::ShowToast("Hello");
    EXPECT_EQ(dialogs->Toasts(), std::vector<std::string>{"Hello"});
    EXPECT_TRUE(ZkActivity::IsReferrerInfoValid());
    EXPECT_EQ(ZkActivity::ReferrerScheme(), "myapp");
    // The third argument of SetReferrer was nullopt, which stands for Java null and must come back
    // as an empty string.
    EXPECT_EQ(ZkActivity::ReferrerInfo(), "") << "Java null";
    EXPECT_EQ(ZkActivity::ReferrerString(), "ref");
    ZkActivity::ProcessReferrer();
    EXPECT_EQ(side->Activity().ProcessReferrerCount(), 1);
}

// Hidden is delivered as soon as the Java thread has run, while visible also needs a scheduler
// pass. The recorded pair keeps the thread next to the value, so (false, false) means hidden, off
// the main thread.
TEST_F(ActivityTest, VisibilityHiddenAtOnceOnJavaVisibleOnMainNextPass) {
    std::vector<std::pair<bool, bool>> received;  // (visible, on main thread)
    // The returned delegate is kept, as removing the subscriber and adding it again further down
    // both need it.
    auto handler = ZkActivity::AddOnChangeVisibleState(engine::Delegate<void(bool)>(
        [&](bool visible) { received.emplace_back(visible, engine::Thread::IsMainThread()); }));
    ZkActivity::AddOnChangeVisibleState(engine::Delegate<void(bool)>([](bool) {}));
    EXPECT_EQ(side->Activity().VisibilityRegistrations(), 1) << "a second subscriber registers nothing";

    side->Activity().ReportVisibility(false);
    DrainJava();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], std::make_pair(false, false));

    side->Activity().ReportVisibility(true);
    DrainJava();
    EXPECT_EQ(received.size(), 1u) << "visible waits for the scheduler";
    RunFrame();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1], std::make_pair(true, true));

    // Removing every subscriber and adding again registers a new proxy.
    EXPECT_TRUE(ZkActivity::RemoveOnChangeVisibleState(handler));
    // Removing `handler` leaves the empty second subscriber in place. Reset clears that state, so
    // the next Add counts as the first one and raises the registrations from 1 to 2.
    ZkActivity::Reset();
    ZkActivity::AddOnChangeVisibleState(handler);
    EXPECT_EQ(side->Activity().VisibilityRegistrations(), 2);
}

// Three reports arrive before a frame runs. Both hidden ones are delivered at once; the visible
// one between them waits for the scheduler and must be dropped there, giving {false, false} and
// not {false, false, true}.
TEST_F(ActivityTest, VisibleOvertakenByALaterHiddenIsDropped) {
    std::vector<bool> received;
    std::mutex mutex;
    ZkActivity::AddOnChangeVisibleState(engine::Delegate<void(bool)>([&](bool visible) {
        // Hidden is recorded on the Java thread and visible on the main thread, so the list needs
        // a lock.
        std::lock_guard lock(mutex);
        received.push_back(visible);
    }));
    for (bool visible : {false, true, false}) {
        side->Activity().ReportVisibility(visible);
    }
    DrainJava();
    // Two passes give a stale visible report time to show up if it was not dropped.
    RunFrames(2);
    EXPECT_EQ(received, (std::vector<bool>{false, false})) << "the last report (hidden) wins";

    // A visible report with no hidden one after it must still get through, so the earlier drop
    // leaves nothing blocked.
    side->Activity().ReportVisibility(true);
    DrainJava();
    RunFrame();
    EXPECT_EQ(received.back(), true);
}

TEST_F(ActivityTest, SystemPopupManagerNeedsInitialisationAndKeepsCallbacksOnce) {
    // These two checks must come before InitializeService below, which initialises the popup
    // manager.
    EXPECT_THROW_MESSAGE(ZkSystemPopupManager::ShowPopupWithoutButtons("t", "m"),
                         engine::InvalidOperationException,
                         "ZkSystemPopupManager: You need to Initialize() it first!");
    EXPECT_THROW(ZkSystemPopupManager::HidePopupWithoutButtons(), engine::InvalidOperationException);

    Modules::General::SystemPopupService service;
    int completed = 0;
    Modules::General::Ioc::ServiceContainer container;
    // Completion is reported before this call returns, so the counter is checked without running a
    // frame.
    service.InitializeService(container, engine::Delegate<void()>([&] { ++completed; }), nullptr);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Modules::General::SystemPopupService::InitQueueService().Order(), -300);

    // A null title is accepted and shown as an empty string.
    ZkSystemPopupManager::ShowPopupWithoutButtons(nullptr, "Blocked");
    auto popup = dialogs->CurrentPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->title, "");
    EXPECT_EQ(popup->message, "Blocked");
    EXPECT_FALSE(popup->isCancelable);
    EXPECT_FALSE(popup->HasButton(0) || popup->HasButton(1) || popup->HasButton(2));
    service.ShowPopUp("t", "m", "b", nullptr);
    service.ShowPopUp("t", "m", "b", nullptr);
    // The one popup counted here is "Blocked" from above; neither ShowPopUp call added another.
    EXPECT_EQ(dialogs->Popups().size(), 1u) << "the Android side has no one-button popup";

    int runs = 0;
    EXPECT_EQ(ZkSystemPopupManager::CheckCallback(nullptr), "");
    // A real callback is stored under a generated key of 36 characters, while the null callback
    // above gets the empty key. Java names the callback to run by sending this key back.
    const auto key = ZkSystemPopupManager::CheckCallback(engine::Delegate<void()>([&] { ++runs; }));
    EXPECT_EQ(key.size(), 36u);
    // The empty and the unknown name run nothing. The first use of the key runs the callback and
    // uses it up, so the second finds nothing and `runs` ends at 1, not 2.
    for (const std::string& name : {std::string(), std::string("unknown"), key, key}) {
        ZkSystemPopupManager::PopUpManagerCallback(name);
    }
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace ZkActivityTests
