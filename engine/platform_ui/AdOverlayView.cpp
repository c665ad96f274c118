/*
 * Drives an ad overlay from countdown to close. Setup stores the time and widgets, Update lowers
 * the time and redraws through Refresh, and both Close and OnDestroy go through Report, which
 * delivers the result a single time.
 */
#include "engine/platform_ui/AdOverlayView.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

void AdOverlayView::Setup(float seconds, Text* countdown, Button* close, std::function<void(bool)> closed) {
    // A negative time counts as zero, so the ad can be closed at once.
    _remaining = std::max(seconds, 0.0f);
    _countdown = countdown;
    _close = close;
    _closed = std::move(closed);
    if (_close) {
        _close->OnClick().AddListener([this] { Close(); });
    }
    Refresh();
}

void AdOverlayView::Update() {
    if (_remaining <= 0.0f) {
        return;
    }
    _remaining = std::max(_remaining - Time::UnscaledDeltaTime(), 0.0f);
    Refresh();
}

void AdOverlayView::Refresh() {
    const bool done = _remaining <= 0.0f;
    if (_close) {
        _close->SetInteractable(done);
    }
    if (_countdown) {
        // Rounds up, so 2.3 s left reads "3 s" and "0 s" is never shown while the button is still
        // disabled.
        _countdown->SetText(done ? "You can close the ad"
                                 : "Closes in " + std::to_string(static_cast<int>(std::ceil(_remaining))) +
                                       " s");
    }
}

void AdOverlayView::Close() {
    if (_remaining > 0.0f) {
        return;
    }
    // Reporting first empties the callback, so the OnDestroy that follows has nothing left to
    // send.
    Report(true);
    GameObject& root = GetGameObject();
    root.SetActive(false);
    Object::Destroy(&root);
}

void AdOverlayView::OnDestroy() {
    // Destroyed early, the ad counts as not watched to the end.
    Report(_remaining <= 0.0f);
}

void AdOverlayView::Report(bool watchedToEnd) {
    if (!_closed) {
        return;
    }
    // Moved out and cleared before the call, so a callback that destroys the overlay can't trigger
    // a second report.
    auto closed = std::move(_closed);
    _closed = nullptr;
    closed(watchedToEnd);
}

void AdOverlayView::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_countdown);
    refs(_close);
}

}  // namespace engine
