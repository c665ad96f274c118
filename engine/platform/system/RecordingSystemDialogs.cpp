/*
 * Keeps dialogs and toasts in memory under one mutex and plays the user's part on request. A shown
 * popup joins the history and also becomes the current dialog; pressing, cancelling or hiding
 * empties only the current one, so the history still lists it.
 */
#include "engine/platform/system/RecordingSystemDialogs.h"

namespace engine {

void RecordingSystemDialogs::ShowPopup(SystemPopupRequest request) {
    std::lock_guard lock(_mutex);
    _popups.push_back(request);
    _current = std::move(request);
}

void RecordingSystemDialogs::HidePopup() {
    std::lock_guard lock(_mutex);
    _current.reset();
}

void RecordingSystemDialogs::ShowToast(const std::string& text) {
    std::lock_guard lock(_mutex);
    _toasts.push_back(text);
}

std::optional<SystemPopupRequest> RecordingSystemDialogs::CurrentPopup() const {
    std::lock_guard lock(_mutex);
    return _current;
}

std::vector<SystemPopupRequest> RecordingSystemDialogs::Popups() const {
    std::lock_guard lock(_mutex);
    return _popups;
}

std::vector<std::string> RecordingSystemDialogs::Toasts() const {
    std::lock_guard lock(_mutex);
    return _toasts;
}

bool RecordingSystemDialogs::Press(int buttonIndex) {
    std::function<void()> action;
    {
        std::lock_guard lock(_mutex);
        // HasButton also rejects indexes outside 0 to 2, which makes the array access below valid.
        if (!_current || !_current->HasButton(buttonIndex)) {
            return false;
        }
        // The action is copied out first because the reset destroys the request that holds it. It
        // runs after the lock is released, so it may show the next popup without deadlocking.
        action = _current->actions[static_cast<std::size_t>(buttonIndex)];
        _current.reset();
    }
    if (action) {
        action();
    }
    return true;
}

bool RecordingSystemDialogs::Cancel() {
    std::lock_guard lock(_mutex);
    if (!_current || !_current->isCancelable) {
        return false;
    }
    _current.reset();
    return true;
}

}  // namespace engine
