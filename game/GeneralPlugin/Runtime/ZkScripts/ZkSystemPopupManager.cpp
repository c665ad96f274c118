/*
 * Serves the game's system popups, of which just the one without buttons is passed on to
 * ZkActivity. The show and hide calls throw until Initialize has run, and the variants with
 * buttons log a warning once each. Apart from these, CheckCallback files a delegate under a new
 * key and PopUpManagerCallback runs it by that key, one time at most.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkSystemPopupManager.h"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/base/Exceptions.h"
#include "engine/base/Guid.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkActivity.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace {

struct PopupState {
    std::atomic<bool> isInitialized{false};
    std::mutex mutex;
    std::map<std::string, engine::Delegate<void()>> sendersCallback;
    std::atomic<bool> warnedOneButton{false};
    std::atomic<bool> warnedTwoButtons{false};
};

PopupState& State() {
    static PopupState state;
    return state;
}

void WarnOnce(std::atomic<bool>& warned, const char* operation) {
    // The exchange sets the flag and returns its old value in one step, so of several threads
    // arriving together just one logs. Reset arms the warning again.
    if (!warned.exchange(true)) {
        Modules::General::CustomDebug::LogWarning(std::string("ZkSystemPopupManager: ") + operation +
                                                  " is not available on Android; its callbacks never run");
    }
}

}  // namespace

void ZkSystemPopupManager::Initialize() {
    State().isInitialized = true;
}

bool ZkSystemPopupManager::IsInitialized() {
    return State().isInitialized;
}

void ZkSystemPopupManager::CheckInitialization() {
    if (!State().isInitialized) {
        throw engine::InvalidOperationException(NoSystemPopupManagerText);
    }
}

// A null text becomes an empty string plus a warning, because building a std::string from a null
// pointer is undefined.
std::string ZkSystemPopupManager::CheckText(const char* text) {
    if (text == nullptr) {
        Modules::General::CustomDebug::LogWarning("Provided value is null");
        return {};
    }
    return text;
}

void ZkSystemPopupManager::ShowPopupWithoutButtons(const char* title, const char* message) {
    CheckInitialization();
    ZkActivity::ShowPopup(CheckText(title), CheckText(message), false, {}, false);
}

void ZkSystemPopupManager::HidePopupWithoutButtons() {
    CheckInitialization();
}

// The delegate is dropped here rather than filed through CheckCallback, so no entry is left
// waiting in the map.
void ZkSystemPopupManager::ShowPopUp(const std::string&, const std::string&, const std::string&,
                                     engine::Delegate<void()>) {
    CheckInitialization();
    WarnOnce(State().warnedOneButton, "ShowPopUp");
}

void ZkSystemPopupManager::ShowPopUpWithTwoButtons(const std::string&, const std::string&, const std::string&,
                                                   const std::string&, engine::Delegate<void()>,
                                                   engine::Delegate<void()>, bool, bool) {
    CheckInitialization();
    WarnOnce(State().warnedTwoButtons, "ShowPopUpWithTwoButtons");
}

// An empty delegate gives an empty key, which PopUpManagerCallback ignores. A fresh GUID per call
// keeps two registrations of the same delegate apart.
std::string ZkSystemPopupManager::CheckCallback(engine::Delegate<void()> callback) {
    if (!callback) {
        return {};
    }
    auto key = engine::Guid::NewGuid().ToString();
    std::lock_guard lock(State().mutex);
    State().sendersCallback[key] = std::move(callback);
    return key;
}

void ZkSystemPopupManager::PopUpManagerCallback(const std::string& callbackName) {
    if (callbackName.empty()) {
        return;
    }
    engine::Delegate<void()> action;
    {
        std::lock_guard lock(State().mutex);
        auto found = State().sendersCallback.find(callbackName);
        // A key that is unknown, already used or cleared by Reset ends here quietly.
        if (found == State().sendersCallback.end()) {
            return;
        }
        // The entry is taken out under the lock but run after it is released. A repeated report of
        // the same key then finds nothing, and the action may call CheckCallback without
        // deadlocking on the mutex.
        action = std::move(found->second);
        State().sendersCallback.erase(found);
    }
    if (action) {
        action();
    }
}

void ZkSystemPopupManager::Reset() {
    auto& state = State();
    state.isInitialized = false;
    state.warnedOneButton = false;
    state.warnedTwoButtons = false;
    // The lock covers just the map; the flags above are atomic and need none.
    std::lock_guard lock(state.mutex);
    state.sendersCallback.clear();
}

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &ZkSystemPopupManager::Reset);

}  // namespace
