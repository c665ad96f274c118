#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/system/ISystemDialogs.h"

namespace engine {

// The dialog stand-in for tests and headless runs: keeps every popup and toast, and lets the caller
// press a button of the dialog on screen or cancel it. Thread-safe.
class RecordingSystemDialogs : public ISystemDialogs {
public:
    void ShowPopup(SystemPopupRequest request) override;
    void HidePopup() override;
    void ShowToast(const std::string& text) override;

    // The dialog on screen, if any (a copy).
    std::optional<SystemPopupRequest> CurrentPopup() const;
    // Every dialog shown, in order.
    std::vector<SystemPopupRequest> Popups() const;
    std::vector<std::string> Toasts() const;

    // Presses a shown button: the dialog closes, then the button's action runs on this thread.
    // False when no dialog is shown or it has no such button.
    bool Press(int buttonIndex);
    // The back key: closes a cancelable dialog without an action; false for a dialog that is not.
    bool Cancel();

private:
    mutable std::mutex _mutex;
    std::optional<SystemPopupRequest> _current;
    std::vector<SystemPopupRequest> _popups;
    std::vector<std::string> _toasts;
};

}  // namespace engine
