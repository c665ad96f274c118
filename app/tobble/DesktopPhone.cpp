#include "app/tobble/DesktopPhone.h"

#include "engine/async/MainThreadQueue.h"
#include "engine/platform/ads/MediationDesktopValues.h"
#include "engine/scene/Application.h"
#include "engine/storage/Resources.h"
#include "engine/storage/TextAsset.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustManager.h"
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseManager.h"
#include "game/MaxPlugin/Runtime/Scripts/ZkMaxManager.h"
#include "game/StorePlugin/Runtime/Scripts/DesktopStoreCatalogue.h"
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"

namespace tobble {

namespace {

// Not owning. It is set as the constructor's last step, so Current() does not hand out a phone
// that is still being built.
DesktopPhone* current = nullptr;

void Post(std::function<void()> call) {
    engine::MainThreadQueue::Post(std::move(call));
}

}  // namespace

// The usual pairing. The other constructor takes the two choices apart, for instance a windowed
// phone whose questions are recorded; there `headless` decides just whether the ads' desktop
// record is applied.
DesktopPhone::DesktopPhone(bool headless)
    : DesktopPhone(headless, headless ? PhoneDialogs::Recorded : PhoneDialogs::Drawn) {}

DesktopPhone::DesktopPhone(bool headless, PhoneDialogs questions)
    : dialogs(std::make_shared<engine::UiSystemDialogs>()),
      adOverlay(std::make_shared<engine::UiAdOverlay>()) {
    // Starts as the drawn dialogs and is swapped for the recorder below. The Android side and the
    // store are both given this pointer, so the choice has to be made before either is built.
    std::shared_ptr<engine::ISystemDialogs> asked = dialogs;
    if (questions == PhoneDialogs::Recorded) {
        recorded = std::make_shared<engine::RecordingSystemDialogs>();
        asked = recorded;
        recordedConsole = std::make_shared<engine::RecordingDebugOptionsConsole>();
        debugOptionsConsole = recordedConsole;
    } else {
        drawnConsole = std::make_shared<engine::UiDebugOptionsConsole>();
        debugOptionsConsole = drawnConsole;
    }
    android = std::make_unique<engine::FakeAndroidSide>(engine::JavaVm::Instance(), asked);
    android->FollowPause(engine::Application::PauseChanged);

    engine::purchasing::DesktopStoreOptions storeOptions;
    storeOptions.packageName = engine::Application::Identifier();
    storeOptions.dispatch = &Post;
    storeOptions.dialogs = asked;
    store = std::make_shared<engine::purchasing::DesktopStore>(std::move(storeOptions));
    // The store sells the catalogue record's products; the store manager buys through it.
    Modules::Store::DesktopStoreCatalogue::ApplyTo(*store);
    // Put in the slot after the catalogue is applied, so a buyer coming through it finds the
    // products in place.
    Modules::Store::StoreUtilities::SetPurchasingModule(store);
    // The promo page the Android side reports as live for the social offers.
    if (const auto unit = engine::Resources::Load<engine::TextAsset>("Data/DesktopPromoUnit")) {
        android->Peripherals().SetActivePromoUnit(unit->Text());
    }

    engine::HeadlessMediationOptions mediationOptions;
    mediationOptions.dispatch = &Post;
    // The drawn dialogs on purpose, not `asked`: recording the phone's questions does not record
    // the ads' own.
    mediationOptions.dialogs = dialogs;
    mediation = std::make_shared<engine::HeadlessMediationSdk>(std::move(mediationOptions));
    mediation->SetPresenter(adOverlay);
    // A window shows ads for the desktop record's time; headless runs keep the stand-in's instant ads.
    if (!headless) {
        if (const auto values = engine::MediationDesktopValues::Load()) {
            values->ApplyTo(*mediation);
        }
    }

    analytics = std::make_shared<engine::DesktopAnalyticsSdk>();
    attribution = std::make_shared<engine::DesktopAttributionSdk>();
    // No slot is filled for this one here; main hands it to the notification manager through
    // Notifications().
    notifications = std::make_shared<engine::DesktopLocalNotifications>();
    // The analytics wrappers reach the vendors' SDKs through their slots.
    Modules::Firebase::FirebaseManager::SetSdk(analytics);
    Modules::Max::ZkMaxManager::SetSdk(mediation);
    Modules::Adjust::ZkAdjustManager::SetSdk(attribution);
    current = this;
}

// The slots are emptied in the body, before the members are released. Members then go in reverse
// order of declaration, so the store and the Android side let go before the dialogs they were
// given.
DesktopPhone::~DesktopPhone() {
    Modules::Store::StoreUtilities::SetPurchasingModule(nullptr);
    Modules::Firebase::FirebaseManager::SetSdk(nullptr);
    Modules::Max::ZkMaxManager::SetSdk(nullptr);
    Modules::Adjust::ZkAdjustManager::SetSdk(nullptr);
    current = nullptr;
}

DesktopPhone* DesktopPhone::Current() noexcept {
    return current;
}

}  // namespace tobble
