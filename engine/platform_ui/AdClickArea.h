#pragma once

#include <functional>
#include <utility>

#include "engine/scene/ComponentT.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// The tappable face of a drawn ad (the full-screen panel, a banner strip): every click on it is
// reported, so the SDK can raise the ad's click. Elements above it that handle clicks themselves
// (the close button) keep theirs.
class AdClickArea final : public ComponentT<AdClickArea>, public IPointerClickHandler {
public:
    void SetClicked(std::function<void()> clicked) { _clicked = std::move(clicked); }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    std::function<void()> _clicked;
};

}  // namespace engine
