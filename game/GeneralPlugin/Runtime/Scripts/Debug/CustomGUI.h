#pragma once

#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/SingletonComponent.h"

namespace Modules::General {

// Watches for the hidden gesture (four fingers, the right mouse button off-device, or clicksCount
// taps in the tap rectangle within secondsForClicks) and, in a debug build only, toggles the debug
// overlay that other code draws through OnDebugGUI. Any other build removes it at creation.
class CustomGUI : public engine::ComponentT<CustomGUI, HelperClasses::SingletonComponent<CustomGUI>> {
public:
    bool shouldStopTouches = false;
    int clicksCount = 5;
    float secondsForClicks = 2.0f;
    engine::Vector2 clicksRectMinRelativePosition{0.0f, 0.0f};
    engine::Vector2 clicksRectMaxRelativePosition{1.0f, 1.0f};

    // Handlers that draw the overlay; raised during the immediate-mode pass while it is shown.
    static engine::Event<>& OnDebugGUI();
    static bool NeedShowDebugGui() { return needShowDebugGui; }
    static bool IsDevicePlatform();
    // Back to the state at start (tests).
    static void ResetStatics();

    bool IsSimultaneousTouchesSwitchAvailable() const;
    bool IsRightMouseButtonSwitchAvailable() const;
    bool IsMultipleClicksSwitchAvailable() const;
    void ResetClicks();
    bool IsClickInClicksRect(const engine::Vector2& screenPosition) const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void RecordTap();
    void DrawOverlay();

    static inline bool needShowDebugGui = false;
    static inline bool needShowDebugSwitch = false;
    static inline std::optional<bool> isDevicePlatform;

    std::vector<float> clickTimes;
    int clickTimesIndex = 0;
    engine::Event<>::Handler _overlayHandler;
};

}  // namespace Modules::General
