#include "app/tobble/DesktopPhone.h"

#include "engine/async/MainThreadQueue.h"
#include "engine/platform/system/RecordingSystemDialogs.h"
#include "engine/scene/Application.h"

namespace tobble {

namespace {

DesktopPhone* current = nullptr;

void Post(std::function<void()> call) {
    engine::MainThreadQueue::Post(std::move(call));
}

}  // namespace

DesktopPhone::DesktopPhone(bool headless)
    : dialogs(std::make_shared<engine::UiSystemDialogs>()),
      adOverlay(std::make_shared<engine::UiAdOverlay>()) {
    std::shared_ptr<engine::ISystemDialogs> androidDialogs = dialogs;
    if (headless) {
        androidDialogs = std::make_shared<engine::RecordingSystemDialogs>();
    }
    android = std::make_unique<engine::FakeAndroidSide>(engine::JavaVm::Instance(), androidDialogs);
    android->FollowPause(engine::Application::PauseChanged);

    engine::purchasing::DesktopStoreOptions storeOptions;
    storeOptions.packageName = engine::Application::Identifier();
    storeOptions.dispatch = &Post;
    storeOptions.dialogs = dialogs;
    store = std::make_shared<engine::purchasing::DesktopStore>(std::move(storeOptions));

    engine::HeadlessMediationOptions mediationOptions;
    mediationOptions.dispatch = &Post;
    mediationOptions.dialogs = dialogs;
    mediation = std::make_shared<engine::HeadlessMediationSdk>(std::move(mediationOptions));
    mediation->SetPresenter(adOverlay);

    analytics = std::make_shared<engine::DesktopAnalyticsSdk>();
    attribution = std::make_shared<engine::DesktopAttributionSdk>();
    notifications = std::make_shared<engine::DesktopLocalNotifications>();
    current = this;
}

DesktopPhone::~DesktopPhone() {
    current = nullptr;
}

DesktopPhone* DesktopPhone::Current() noexcept {
    return current;
}

}  // namespace tobble
