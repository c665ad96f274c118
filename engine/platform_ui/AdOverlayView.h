#pragma once

#include <functional>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"

namespace engine {

class Button;
class Text;

// Runs a full-screen ad overlay placed by UiAdOverlay: counts the show time down (unscaled, so a
// paused game still lets the ad end), enables the close button when it reaches zero, and reports
// the close once. An overlay destroyed any other way reports a close too, so the show never hangs.
class AdOverlayView final : public ComponentT<AdOverlayView> {
public:
    void Setup(float seconds, Text* countdown, Button* close, std::function<void(bool watchedToEnd)> closed);
    float Remaining() const noexcept { return _remaining; }

    void Update() override;
    void OnDestroy() override;
    void ListRefs(RefVisitor& refs) override;

private:
    void Refresh();
    void Close();
    void Report(bool watchedToEnd);

    float _remaining = 0.0f;
    Ref<Text> _countdown;
    Ref<Button> _close;
    std::function<void(bool)> _closed;
};

}  // namespace engine
