/*
 * Polls touches and mouse each frame, and flips a static flag when one of three gestures starts;
 * while that flag is set, the immediate-mode pass raises OnDebugGUI. Recent tap times sit in a
 * ring whose size is fixed in Awake. A second static flag remembers that a gesture is still going
 * on, so holding it flips the overlay once.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomGUI.h"

#include <limits>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"
#include "engine/ui/DebugGui.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/BuildInfo.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General {

engine::Event<>& CustomGUI::OnDebugGUI() {
    // Built on first use, so handlers can be added even during static initialisation.
    static engine::Event<> event;
    return event;
}

bool CustomGUI::IsDevicePlatform() {
    if (!isDevicePlatform) {
        const auto platform = engine::Application::Platform();
        isDevicePlatform =
            platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
    }
    return *isDevicePlatform;
}

void CustomGUI::ResetStatics() {
    needShowDebugGui = false;
    needShowDebugSwitch = false;
    isDevicePlatform.reset();
}

void CustomGUI::Awake() {
    SingletonComponent::Awake();
    if (!BuildInfo::IsDebugBuild()) {
        SetEnabled(false);
        engine::Object::Destroy(this);
        return;
    }
    // A negative count is raised to 0, as its conversion to size_t would ask for a huge list.
    // Later changes to clicksCount do not resize the ring.
    clickTimes.assign(static_cast<std::size_t>(std::max(clicksCount, 0)), 0.0f);
    ResetClicks();
    // Held through a handle: a world reset frees components without their destroy hooks.
    engine::Ref<CustomGUI> self = this;
    _overlayHandler = engine::DebugGui::OnGui().Add([self] {
        if (CustomGUI* live = self.Get()) {
            live->DrawOverlay();
        }
    });
}

void CustomGUI::OnDestroy() {
    // Empty when Awake returned early, as nothing was subscribed then.
    if (_overlayHandler) {
        engine::DebugGui::OnGui().Remove(_overlayHandler);
    }
    SingletonComponent::OnDestroy();
}

bool CustomGUI::IsSimultaneousTouchesSwitchAvailable() const {
    return IsDevicePlatform() && engine::Input::TouchCount() == 4;
}

bool CustomGUI::IsRightMouseButtonSwitchAvailable() const {
    return !IsDevicePlatform() && engine::Input::GetMouseButtonDown(1);
}

// True when no slot is older than the window. Five taps from 10.0 to 11.2 with a window of 2 pass
// at 11.2, since the limit is 9.2.
bool CustomGUI::IsMultipleClicksSwitchAvailable() const {
    const float now = engine::Time::RealtimeSinceStartup();
    for (float time : clickTimes) {
        if (time < now - secondsForClicks) {
            return false;
        }
    }
    return true;
}

void CustomGUI::ResetClicks() {
    // Zero would not do as the unused mark: 1.5 seconds after start the limit is -0.5, and
    // untouched slots would pass as recent taps.
    std::fill(clickTimes.begin(), clickTimes.end(), std::numeric_limits<float>::lowest());
}

bool CustomGUI::IsClickInClicksRect(const engine::Vector2& position) const {
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    // The bounds are fractions of the screen, edges included: a minimum x of 0.5 on a width of
    // 1000 accepts 500 and up.
    return position.x >= clicksRectMinRelativePosition.x * width &&
           position.x <= clicksRectMaxRelativePosition.x * width &&
           position.y >= clicksRectMinRelativePosition.y * height &&
           position.y <= clicksRectMaxRelativePosition.y * height;
}

void CustomGUI::RecordTap() {
    std::optional<engine::Vector2> tap;
    if (IsDevicePlatform()) {
        if (engine::Input::TouchCount() > 0 &&
            engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
            tap = engine::Input::GetTouch(0).position;
        }
    } else if (engine::Input::GetMouseButtonDown(0)) {
        tap = engine::Vector2(engine::Input::MousePosition());
    }
    // The empty check also guards the modulo below against a zero size.
    if (tap && !clickTimes.empty() && IsClickInClicksRect(*tap)) {
        clickTimes[static_cast<std::size_t>(clickTimesIndex)] = engine::Time::RealtimeSinceStartup();
        // Moves on to the oldest entry, which the next tap overwrites.
        clickTimesIndex = (clickTimesIndex + 1) % static_cast<int>(clickTimes.size());
    }
}

void CustomGUI::Update() {
    // Comes before the checks so that the tap completing a series counts in this frame.
    RecordTap();
    const bool switchAvailable = IsSimultaneousTouchesSwitchAvailable() ||
                                 IsRightMouseButtonSwitchAvailable() || IsMultipleClicksSwitchAvailable();
    if (switchAvailable) {
        if (!needShowDebugSwitch) {
            needShowDebugSwitch = true;
            needShowDebugGui = !needShowDebugGui;
            // Without this the same taps would keep the gesture active until they aged out of the
            // window.
            ResetClicks();
        }
    } else {
        needShowDebugSwitch = false;
    }
    if (needShowDebugGui && shouldStopTouches) {
        // Done last, after this frame's gesture input has been read.
        engine::Input::ResetInputAxes();
    }
}

void CustomGUI::DrawOverlay() {
    if (needShowDebugGui) {
        OnDebugGUI().Invoke();
    }
}

}  // namespace Modules::General

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::CustomGUI::ResetStatics);

}  // namespace
