#pragma once

#include <memory>

#include "engine/platform/ads/HeadlessMediationSdk.h"
#include "engine/platform/analytics/DesktopAnalyticsSdk.h"
#include "engine/platform/analytics/DesktopAttributionSdk.h"
#include "engine/platform/android/FakeAndroidSide.h"
#include "engine/platform/debug/RecordingDebugOptionsConsole.h"
#include "engine/platform/notifications/DesktopLocalNotifications.h"
#include "engine/platform/purchasing/DesktopStore.h"
#include "engine/platform/system/RecordingSystemDialogs.h"
#include "engine/platform_ui/UiAdOverlay.h"
#include "engine/platform_ui/UiDebugOptionsConsole.h"
#include "engine/platform_ui/UiSystemDialogs.h"

namespace tobble {

// Where the phone's questions (the Android side's dialogs and toasts, the store's "Buy"/"Cancel")
// go: drawn over the game for a player to press, or recorded for the caller to answer, as a
// headless run needs since nobody can press a dialog it does not draw.
enum class PhoneDialogs { Drawn, Recorded };

// The phone the desktop build pretends to be: the Android side and the vendors' SDK stand-ins,
// with system dialogs and ads drawn as overlays. Callbacks that the
// real SDKs deliver on the main thread go through the main-thread post. Made once before the first scene,
// kept for the run.
class DesktopPhone {
public:
    // Headless, the dialogs are recorded and ads are shown at once; in a window the dialogs are
    // drawn and ads last as the desktop record says.
    explicit DesktopPhone(bool headless = false);
    DesktopPhone(bool headless, PhoneDialogs questions);
    ~DesktopPhone();
    DesktopPhone(const DesktopPhone&) = delete;
    DesktopPhone& operator=(const DesktopPhone&) = delete;

    // The phone of this run, or nullptr before it is made and after it is gone.
    static DesktopPhone* Current() noexcept;

    engine::FakeAndroidSide& Android() noexcept { return *android; }
    // The drawn dialogs (the ads' own questions always use them).
    const std::shared_ptr<engine::UiSystemDialogs>& Dialogs() const noexcept { return dialogs; }
    // The recorded dialogs, or nullptr when the phone draws its questions.
    const std::shared_ptr<engine::RecordingSystemDialogs>& RecordedDialogs() const noexcept {
        return recorded;
    }
    const std::shared_ptr<engine::UiAdOverlay>& AdOverlay() const noexcept { return adOverlay; }
    const std::shared_ptr<engine::purchasing::DesktopStore>& Store() const noexcept { return store; }
    const std::shared_ptr<engine::HeadlessMediationSdk>& Mediation() const noexcept { return mediation; }
    const std::shared_ptr<engine::DesktopAnalyticsSdk>& Analytics() const noexcept { return analytics; }
    const std::shared_ptr<engine::DesktopAttributionSdk>& Attribution() const noexcept { return attribution; }
    const std::shared_ptr<engine::DesktopLocalNotifications>& Notifications() const noexcept {
        return notifications;
    }
    // The debug-options console slot: drawn over the game when the phone draws its questions,
    // else the recording console, which keeps and operates the options without drawing them.
    const std::shared_ptr<engine::IDebugOptionsConsole>& DebugOptionsConsole() const noexcept {
        return debugOptionsConsole;
    }
    // The console behind the slot as what it is; nullptr for the other kind.
    const std::shared_ptr<engine::RecordingDebugOptionsConsole>& RecordedDebugOptionsConsole()
        const noexcept {
        return recordedConsole;
    }
    const std::shared_ptr<engine::UiDebugOptionsConsole>& DrawnDebugOptionsConsole() const noexcept {
        return drawnConsole;
    }

private:
    std::shared_ptr<engine::UiSystemDialogs> dialogs;
    std::shared_ptr<engine::RecordingSystemDialogs> recorded;
    std::shared_ptr<engine::UiAdOverlay> adOverlay;
    std::unique_ptr<engine::FakeAndroidSide> android;
    std::shared_ptr<engine::purchasing::DesktopStore> store;
    std::shared_ptr<engine::HeadlessMediationSdk> mediation;
    std::shared_ptr<engine::DesktopAnalyticsSdk> analytics;
    std::shared_ptr<engine::DesktopAttributionSdk> attribution;
    std::shared_ptr<engine::DesktopLocalNotifications> notifications;
    std::shared_ptr<engine::RecordingDebugOptionsConsole> recordedConsole;
    std::shared_ptr<engine::UiDebugOptionsConsole> drawnConsole;
    std::shared_ptr<engine::IDebugOptionsConsole> debugOptionsConsole;
};

}  // namespace tobble
