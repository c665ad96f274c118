#pragma once

#include <memory>
#include <string>

#include "engine/platform/system/ISystemDialogs.h"

namespace engine {

class GameObject;

// The phone's native popups and toasts drawn by the engine over the game: a popup is a modal
// overlay canvas (a dimming backdrop that takes every touch, a panel with title, message and the
// request's buttons); a toast is a label near the bottom that goes after ToastSeconds of unscaled
// time. A button press closes the dialog, then runs the button's action on the main thread (the
// Android stand-in's actions move themselves to its Java thread). Requests from other threads are
// posted to the main thread; the window's frames build and run everything there.
class UiSystemDialogs : public ISystemDialogs {
public:
    static constexpr int PopupSortingOrder = 31000;
    static constexpr int ToastSortingOrder = 31500;
    static constexpr float ToastSeconds = 2.0f;

    UiSystemDialogs();
    ~UiSystemDialogs() override;
    UiSystemDialogs(const UiSystemDialogs&) = delete;
    UiSystemDialogs& operator=(const UiSystemDialogs&) = delete;

    void ShowPopup(SystemPopupRequest request) override;
    void HidePopup() override;
    void ShowToast(const std::string& text) override;

    // Main thread: the root of the popup or toast on screen, else nullptr.
    GameObject* PopupObject() const;
    GameObject* ToastObject() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace engine
