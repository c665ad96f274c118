#include "engine/platform_ui/PopupView.h"

#include "engine/input/Input.h"

namespace engine {

void PopupView::OnPointerClick(PointerEventData&) {
    Cancel();
}

void PopupView::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Cancel();
    }
}

void PopupView::Cancel() {
    if (!_cancelable || !_onCancel) {
        return;
    }
    // Moved out first: the handler destroys the dialog this view belongs to.
    auto onCancel = std::move(_onCancel);
    _onCancel = nullptr;
    onCancel();
}

}  // namespace engine
