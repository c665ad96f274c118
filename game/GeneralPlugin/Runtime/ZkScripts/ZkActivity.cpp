/*
 * Forwards static calls to the Java side by method name and spreads the Java side's visibility
 * reports to subscribed handlers. The handlers live in one shared state behind a mutex, and adding
 * one to an empty list registers InvokeOnChangeVisibleState as the Java callback. From there a
 * hidden report goes to the handlers directly, while a visible one passes through
 * SchedulerHandOver and is checked against the count of hidden reports before it is raised.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkActivity.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/SchedulerHandOver.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaCallback.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace {

using Java = ZkAndroidJavaSingletone<ZkActivity>;

struct Visibility {
    // Recursive, so that a report arriving on the same thread during the Java call in
    // AddOnChangeVisibleState can take the lock again without blocking itself.
    std::recursive_mutex mutex;
    std::vector<engine::Delegate<void(bool)>> subscribers;
    // Counts hidden reports; a visible report delivered later than a newer hidden one is stale.
    std::atomic<std::uint64_t> hiddenReports{0};
};

Visibility& VisibilityState() {
    static Visibility state;
    return state;
}

// Returns a copy, so handlers run without the lock and may add or remove handlers meanwhile. One
// removed during a round can still be called in that round.
std::vector<engine::Delegate<void(bool)>> Subscribers() {
    auto& state = VisibilityState();
    std::lock_guard lock(state.mutex);
    return state.subscribers;
}

void Raise(bool isVisible) {
    for (const auto& handler : Subscribers()) {
        handler(isVisible);
    }
}

}  // namespace

bool ZkActivity::IsNeedUpdate() {
    return Java::CallStatic<bool>(METHOD_IS_NEED_TO_UPDATE);
}

void ZkActivity::SetDebugEnable(bool value) {
    Java::CallStatic(METHOD_DEBUG_ENABLE, {value});
}

void ZkActivity::ShowToast(const std::string& text) {
    Java::CallStatic(METHOD_SHOW_TOAST, {text});
}

void ZkActivity::ShowPopup(const std::string& title, const std::string& message, bool isCancelable,
                           const std::vector<ZkAndroidButtonOnPopup>& buttons, bool isBoldAcceptButton) {
    Modules::General::CustomDebug::Log("ShowPopup " + title + ": " + message);
    engine::JavaStringArray labels(3);
    std::array<engine::JavaValue, 3> proxies{};
    for (const auto& button : buttons) {
        const auto index = static_cast<int>(button.index);
        if (index < 0 || index >= 3) {
            continue;
        }
        // Labels travel as one array and proxies as three separate arguments, so both are filled
        // by the same index to keep each label with its own callback.
        labels[static_cast<std::size_t>(index)] = button.label;
        proxies[static_cast<std::size_t>(index)] =
            ZkAndroidJavaCallback::ProxyCallback(button.clickCallback, -1.0f);
    }
    Java::CallStatic(METHOD_SHOW_POPUP, {title, message, isCancelable, labels, proxies[0], proxies[1],
                                         proxies[2], isBoldAcceptButton});
}

bool ZkActivity::IsReferrerInfoValid() {
    return Java::CallStatic<bool>(METHOD_IS_REFERRER_INFO_VALID);
}

std::string ZkActivity::ReferrerScheme() {
    return Java::CallStatic<std::string>(METHOD_GET_REFERRER_SCHEME);
}

std::string ZkActivity::ReferrerInfo() {
    return Java::CallStatic<std::string>(METHOD_GET_REFERRER_INFO);
}

std::string ZkActivity::ReferrerString() {
    return Java::CallStatic<std::string>(METHOD_GET_REFERRER_STRING);
}

void ZkActivity::ProcessReferrer() {
    Java::CallStatic(METHOD_PROCESS_REFERRER);
}

engine::Delegate<void(bool)> ZkActivity::AddOnChangeVisibleState(engine::Delegate<void(bool)> handler) {
    auto& state = VisibilityState();
    std::lock_guard lock(state.mutex);
    if (state.subscribers.empty()) {
        // Registration comes before the handler is stored, so a report arriving on this thread
        // during the call finds an empty list and is ignored. Later handlers need no proxy of
        // their own, because the list is read afresh at each report.
        auto proxy = ZkAndroidJavaCallback::ProxyCallback(
            engine::Delegate<void(bool)>(&InvokeOnChangeVisibleState), -1.0f);
        Java::CallStatic(METHOD_CALLBACK_CHANGE_VISIBLE_STATE, {proxy});
    }
    state.subscribers.push_back(handler);
    return handler;
}

bool ZkActivity::RemoveOnChangeVisibleState(const engine::Delegate<void(bool)>& handler) {
    auto& state = VisibilityState();
    std::lock_guard lock(state.mutex);
    // The search runs backwards, so among equal handlers the last one added goes: A, B, A becomes
    // A, B.
    auto found = std::find(state.subscribers.rbegin(), state.subscribers.rend(), handler);
    if (found == state.subscribers.rend()) {
        return false;
    }
    // A reverse iterator's base() points one element past the one it refers to, so it is advanced
    // by one first to erase the handler that was found.
    state.subscribers.erase(std::next(found).base());
    return true;
}

int ZkActivity::OnChangeVisibleStateSubscribers() {
    auto& state = VisibilityState();
    std::lock_guard lock(state.mutex);
    return static_cast<int>(state.subscribers.size());
}

void ZkActivity::InvokeOnChangeVisibleState(bool isVisible) {
    auto& state = VisibilityState();
    if (OnChangeVisibleStateSubscribers() == 0) {
        return;
    }
    if (!isVisible) {
        // Counted before the handlers run, so a visible report still waiting in the scheduler is
        // stale from this moment.
        state.hiddenReports.fetch_add(1);
        Raise(false);
        return;
    }
    // With 4 hidden reports so far, the task keeps 4; one more before it runs makes the count 5,
    // and the visible report is dropped.
    const auto hiddenSoFar = state.hiddenReports.load();
    Modules::General::SchedulerHandOver::CallWithDelay(
        nullptr,
        [hiddenSoFar] {
            if (VisibilityState().hiddenReports.load() == hiddenSoFar) {
                Raise(true);
            }
        },
        0.0f, false);
}

void ZkActivity::Reset() {
    auto& state = VisibilityState();
    std::lock_guard lock(state.mutex);
    // The counter keeps its value, since only equality between two readings matters. With the list
    // empty, the next handler added registers with the Java side again.
    state.subscribers.clear();
}

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services, &ZkActivity::Reset);

}  // namespace
