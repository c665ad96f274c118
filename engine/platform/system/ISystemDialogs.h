#pragma once

#include <string>

#include "engine/platform/system/SystemPopupRequest.h"

namespace engine {

// Where the phone's native dialogs and toasts appear. The window draws them as engine modals and
// transient labels; tests use RecordingSystemDialogs. Called from any thread; a button's action is
// called on the thread the presenter chooses (the Android stand-in moves it to its Java thread).
class ISystemDialogs {
public:
    virtual ~ISystemDialogs() = default;
    // Shows the dialog, replacing one already shown.
    virtual void ShowPopup(SystemPopupRequest request) = 0;
    // Removes the shown dialog without pressing a button.
    virtual void HidePopup() = 0;
    virtual void ShowToast(const std::string& text) = 0;
};

}  // namespace engine
