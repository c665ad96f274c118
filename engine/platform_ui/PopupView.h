#pragma once

#include <functional>

#include "engine/scene/ComponentT.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// The dimming backdrop of a system popup, placed by UiSystemDialogs: it swallows every touch
// outside the panel, and for a cancelable dialog a tap on it or the back key cancels the dialog.
class PopupView final : public ComponentT<PopupView>, public IPointerClickHandler {
public:
    bool Cancelable() const noexcept { return _cancelable; }
    void SetCancelable(bool cancelable) noexcept { _cancelable = cancelable; }
    // Called once when the dialog is cancelled.
    void SetOnCancel(std::function<void()> onCancel) { _onCancel = std::move(onCancel); }

    void OnPointerClick(PointerEventData& eventData) override;
    void Update() override;

private:
    void Cancel();

    bool _cancelable = false;
    std::function<void()> _onCancel;
};

}  // namespace engine
