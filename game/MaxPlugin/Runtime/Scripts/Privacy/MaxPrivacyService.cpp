/*
 * Runs the consent step at game start: it starts the mediation SDK, opens the consent window when
 * needed, tells the registered receivers the answer and lets the app go on. Initialize subscribes
 * and calls StartSdk; the SDK's start event then leads to OnSdkStarted, and silence leads to
 * OnStartTimedOut. The endings meet in FinishStep, which calls the init callback at most once for
 * each Initialize. SDK callbacks hold a weak pointer to Shared and go through the scheduler, so
 * they cannot reach a destroyed service. Usage analytics stays off from BeforeSceneLoad until the
 * step ends.
 */
#include "game/MaxPlugin/Runtime/Scripts/Privacy/MaxPrivacyService.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <mutex>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/analytics/UsageAnalytics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/IInGameAdvertisingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxUtils.h"
#include "game/MaxPlugin/Runtime/Scripts/Privacy/ConsentReceiverRegistry.h"
#include "game/MaxPlugin/Runtime/Scripts/Tracking/AtTrackingManager.h"
#include "game/MaxPlugin/Runtime/Scripts/ZkMaxManager.h"
#include "game/MaxPlugin/Runtime/Scripts/ZkMaxSettings.h"

namespace Modules::Max {

using General::CustomDebug;
using General::CustomPreferences;
using General::Abstraction::InitializationStatus;
using General::Abstraction::UserAuthorizationStatus;

// What the SDK's notifications reach: the service while it lives (main thread only), the scheduler
// taken when the step started and the handlers to unsubscribe.
struct MaxPrivacyService::Shared {
    // Set by Initialize and cleared by the destructor; callbacks test it after locking their weak
    // pointer.
    MaxPrivacyService* owner = nullptr;
    // Kept so that the timeout is cancelled on the same scheduler that was given it.
    std::shared_ptr<General::Abstraction::IScheduler> scheduler;
    std::shared_ptr<General::SchedulerTask> timeout;
    // The SDK the handler was added to. TheSdk may return another one by the time Unsubscribe
    // runs, so the handler is removed from this one.
    std::shared_ptr<engine::IMediationSdk> subscribedSdk;
    engine::Delegate<void(const engine::MediationSdkConfiguration&)> startedHandler;
    engine::Delegate<void(UserAuthorizationStatus)> statusHandler;
};

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

const char* GeographyName(engine::ConsentFlowUserGeography geography) {
    switch (geography) {
        case engine::ConsentFlowUserGeography::Gdpr:
            return "Gdpr";
        case engine::ConsentFlowUserGeography::Other:
            return "Other";
        // Leaves the switch for the common return, which also serves a value outside the
        // enumeration.
        case engine::ConsentFlowUserGeography::Unknown:
            break;
    }
    return "Unknown";
}

std::string ConfigurationJson(const engine::MediationSdkConfiguration& configuration) {
    engine::Json json;
    json["ConsentFlowUserGeography"] = GeographyName(configuration.consentFlowUserGeography);
    json["CountryCode"] = configuration.countryCode;
    return json.dump();
}

// A missing error becomes the text null, so the log line has the same form for success and
// failure.
std::string ErrorJson(const std::optional<engine::CmpError>& error) {
    if (!error) {
        return "null";
    }
    engine::Json json;
    json["Code"] = error->code;
    json["Message"] = error->message;
    json["CmpCode"] = error->cmpCode;
    json["CmpMessage"] = error->cmpMessage;
    return json.dump();
}

// A vendor number: the whole text is a whole number that fits an int.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading space or plus sign, and the check of the end rejects trailing
    // text: "89" gives 89, while "89a", an empty text and "3000000000" give no value.
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void MaxPrivacyService::BeforeSceneLoad() {
    engine::UsageAnalytics::SetEnabled(false);
    engine::Templates::Register(TemplatePath, [](engine::GameObject& root) {
        root.SetName("MaxPrivacyService");
        root.AddComponent<MaxPrivacyService>();
    });
}

MaxPrivacyService::MaxPrivacyService() : shared(std::make_shared<Shared>()) {}

// A copy gets its own Shared, so it has no owner, subscriptions or timeout until it is initialized
// itself. With a common Shared, destroying one service would cut off the other.
MaxPrivacyService::MaxPrivacyService(const MaxPrivacyService& other)
    : engine::ComponentT<MaxPrivacyService, General::HelperClasses::SingletonComponent<MaxPrivacyService>>(
          other),
      shared(std::make_shared<Shared>()),
      sdk(other.sdk),
      settings(other.settings),
      startTimeout(other.startTimeout) {}

MaxPrivacyService::~MaxPrivacyService() {
    Unsubscribe();
    // Covers a callback that has already locked its weak pointer: Shared is then still alive, but
    // it no longer leads to the service.
    shared->owner = nullptr;
}

bool MaxPrivacyService::IsFirstCmpPopupShown() {
    return CustomPreferences::GetBool(IsFirstCmpPopupShownKey, false);
}

void MaxPrivacyService::SetIsFirstCmpPopupShown(bool value) {
    CustomPreferences::SetBool(IsFirstCmpPopupShownKey, value);
}

// The stored preference keeps a user who has already closed the window without an error from being
// asked again at the next start.
bool MaxPrivacyService::NeedToShowCMPWindowOnStart() const {
    return IsCmpAvailableForUser() && !IsFirstCmpPopupShown();
}

// An SDK held by the service goes before the manager's. The lookup is repeated on each call, so
// callers have to check for null each time.
std::shared_ptr<engine::IMediationSdk> MaxPrivacyService::TheSdk() const {
    return sdk ? sdk : ZkMaxManager::Sdk();
}

std::shared_ptr<const ZkMaxSettings> MaxPrivacyService::TheSettings() const {
    if (settings) {
        return settings;
    }
    return ZkMaxSettings::Instance();
}

void MaxPrivacyService::InitializeService(
    General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, InitializationStatus)> onErrorCallback) {
    CustomDebug::Log("[max.privacy] initialize");
    Initialize([this, onCompleteCallback, onErrorCallback](PrivacyPluginResponse response) {
        // A refusal also arrives here as a completed initialization, because FinishStep passes
        // this value for every ending. A missing SDK or a timeout therefore does not hold up the
        // game.
        if (response == PrivacyPluginResponse::AppInitializationAvailable) {
            if (onCompleteCallback) {
                onCompleteCallback();
            }
        } else if (onErrorCallback) {
            onErrorCallback(*this, InitializationStatus::Failed);
        }
    });
}

void MaxPrivacyService::Initialize(std::function<void(PrivacyPluginResponse)> initializeCallback) {
    onInitCallback = std::move(initializeCallback);
    shared->owner = this;
    if (!shared->scheduler) {
        shared->scheduler = General::Scheduler::Instance();
    }
    // Has to come before StartSdk, so that a start event raised from inside InitializeSdk is not
    // missed.
    Subscribe();

    const auto maxSettings = TheSettings();
    const auto& adapters = maxSettings->EnabledAdapters();
    if (std::find(adapters.begin(), adapters.end(), "FacebookAdapter") != adapters.end()) {
        // No social-network ad SDK runs on this platform; the options it would get are logged.
        CustomDebug::Log(maxSettings->IsLduModeEnabled
                             ? "[max.privacy] social ad SDK data processing options: [\"LDU\"], 0, 0"
                             : "[max.privacy] social ad SDK data processing options: []");
    }
    const auto mediation = TheSdk();
    if (const auto abTest = General::Services::AbTestService(); abTest && mediation) {
        // The keywords are optional: an exception from the A/B service is logged and the consent
        // step goes on without them.
        try {
            const auto data = abTest->GetTestData<Advertising::IInGameAdvertisingAbTestData>();
            if (data && !data->maxWaterfallKeywords().empty()) {
                mediation->SetTargetingKeywords(data->maxWaterfallKeywords());
            }
        } catch (const std::exception& error) {
            CustomDebug::LogWarning(std::string("[max.privacy] no in-game advertising A/B data: ") +
                                    error.what());
        }
    }
    // Sets the version before the SDK starts, so that revenue records can carry it.
    MaxUtils::Initialize();
    StartSdk();
}

void MaxPrivacyService::Subscribe() {
    // Removing the old handlers first keeps a second Initialize from adding them twice. It also
    // cancels a timeout that is still running.
    Unsubscribe();
    std::weak_ptr<Shared> weak = shared;
    shared->statusHandler = AtTrackingManager::OnAuthorizationStatusChange().Add(
        engine::Delegate<void(UserAuthorizationStatus)>([weak](UserAuthorizationStatus status) {
            if (const auto state = weak.lock(); state && state->owner) {
                state->owner->isUserConsentAvailable = status == UserAuthorizationStatus::Authorized;
            }
        }));
    if (const auto mediation = TheSdk()) {
        shared->subscribedSdk = mediation;
        shared->startedHandler =
            mediation->SdkInitialized.Add(engine::Delegate<void(const engine::MediationSdkConfiguration&)>(
                [weak](const engine::MediationSdkConfiguration& configuration) {
                    const auto state = weak.lock();
                    if (!state || !state->scheduler) {
                        return;
                    }
                    CustomDebug::Log("[max.privacy] SDK initialized. Config: " +
                                     ConfigurationJson(configuration));
                    // The event may be raised off the main thread, so the handler leaves the
                    // service alone and posts the work. The configuration is captured by value
                    // because the posted call runs after the event has returned.
                    state->scheduler->CallMethodWithDelay(
                        state.get(),
                        [weak, configuration] {
                            if (const auto alive = weak.lock(); alive && alive->owner) {
                                alive->owner->OnSdkStarted(configuration);
                            }
                        },
                        0.0F, true);
                }));
    }
}

// Can be called repeatedly: each part is checked before it is undone and emptied afterwards.
void MaxPrivacyService::Unsubscribe() {
    if (shared->statusHandler) {
        AtTrackingManager::OnAuthorizationStatusChange().Remove(shared->statusHandler);
        shared->statusHandler = {};
    }
    if (shared->subscribedSdk) {
        shared->subscribedSdk->SdkInitialized.Remove(shared->startedHandler);
        shared->subscribedSdk.reset();
        shared->startedHandler = {};
    }
    if (shared->scheduler && shared->timeout) {
        shared->scheduler->UnscheduleTask(shared->timeout);
        shared->timeout.reset();
    }
}

void MaxPrivacyService::StartSdk() {
    const auto mediation = TheSdk();
    const auto maxSettings = TheSettings();
    // Without an SDK or a key no start event can be expected, so both cases end the step at once
    // and do not wait for the timeout.
    if (!mediation) {
        engine::Log::Error("[max.privacy] no mediation SDK in this build; consent is refused");
        EndConsentStepRefused();
        return;
    }
    if (maxSettings->SdkKey.empty()) {
        engine::Log::Error(
            "[max.privacy] no SdkKey in ZkMaxSettings; the mediation SDK cannot start and consent is "
            "refused");
        EndConsentStepRefused();
        return;
    }
    std::weak_ptr<Shared> weak = shared;
    // Scheduled before InitializeSdk, so OnSdkStarted finds a task to cancel however soon the SDK
    // answers.
    shared->timeout = shared->scheduler->CallMethodWithDelay(
        shared.get(),
        [weak] {
            if (const auto state = weak.lock(); state && state->owner) {
                state->owner->OnStartTimedOut();
            }
        },
        startTimeout, true);
    mediation->SetSdkKey(maxSettings->SdkKey);
    mediation->InitializeSdk();
}

// Posts a call to the service through the scheduler and drops it if the service is gone when its
// turn comes. Initialize must have run, since it sets the scheduler used here.
void MaxPrivacyService::OnMainThread(std::function<void(MaxPrivacyService&)> call) {
    std::weak_ptr<Shared> weak = shared;
    shared->scheduler->CallMethodWithDelay(
        shared.get(),
        [weak, call = std::move(call)] {
            if (const auto state = weak.lock(); state && state->owner) {
                call(*state->owner);
            }
        },
        0.0F, true);
}

void MaxPrivacyService::OnSdkStarted(const engine::MediationSdkConfiguration& configuration) {
    // The timeout covers the start of the SDK alone. Once it is cancelled, the user can stay in
    // the consent window for as long as they like.
    if (shared->timeout) {
        shared->scheduler->UnscheduleTask(shared->timeout);
        shared->timeout.reset();
    }
    // A repeated start event stops here, so it neither opens the window again nor ends the step a
    // second time.
    if (sdkStarted) {
        return;
    }
    sdkStarted = true;
    geography = configuration.consentFlowUserGeography;
    // The step still runs to its end after a timeout: the receivers were told false then and now
    // get the answer based on the SDK. FinishStep finds no callback and returns.
    if (!onInitCallback) {
        engine::Log::Warning(
            "[max.privacy] the mediation SDK started after the consent step timed out; "
            "the receivers are told again");
    }
    if (NeedToShowCMPWindowOnStart()) {
        ShowCmpWindow();
        return;
    }
    // No window is needed here. Geography Other gives consent to each registered receiver without
    // a vendor check, while Gdpr and Unknown leave the decision to the vendor status in
    // SetUserConsent.
    OnMainThread([](MaxPrivacyService& service) {
        service.EndConsentStep(service.geography == engine::ConsentFlowUserGeography::Other);
    });
}

void MaxPrivacyService::OnStartTimedOut() {
    // The task has fired, so its handle is dropped and neither OnSdkStarted nor Unsubscribe tries
    // to cancel it later.
    shared->timeout.reset();
    if (sdkStarted) {
        return;
    }
    engine::Log::Warning("[max.privacy] the mediation SDK did not start within " +
                         std::to_string(static_cast<int>(startTimeout)) +
                         " s; consent is refused until it starts");
    EndConsentStepRefused();
}

// The callback gets true when the window closed without an error; it does not tell what the user
// chose. Without an SDK it is called before this method returns. Call Initialize first, because
// the result is handled through the scheduler.
void MaxPrivacyService::ShowCmpWindow(std::function<void(bool)> onCompleteSuccess) {
    const auto mediation = TheSdk();
    CustomDebug::Log(std::string("[max.privacy] Show cmp for existing user. Has supported cmp ") +
                     BoolText(mediation && mediation->HasSupportedCmp()));
    // Replaces the callback of an earlier call, even with an empty one, so an old caller is not
    // told about this window.
    onCmpCallback = std::move(onCompleteSuccess);
    if (!mediation) {
        OnCmpClosed(engine::CmpError{0, "no mediation SDK", 0, ""});
        return;
    }
    std::weak_ptr<Shared> weak = shared;
    mediation->ShowCmpForExistingUser([weak](const std::optional<engine::CmpError>& error) {
        const auto state = weak.lock();
        if (!state || !state->scheduler) {
            return;
        }
        state->scheduler->CallMethodWithDelay(
            state.get(),
            [weak, error] {
                if (const auto alive = weak.lock(); alive && alive->owner) {
                    alive->owner->OnCmpClosed(error);
                }
            },
            0.0F, true);
    });
}

void MaxPrivacyService::ShowCmpWindowFromSettings(std::function<void(bool)> onCompleteSuccess) {
    // Set before the window opens, because OnCmpClosed chooses its path by it and runs inside
    // ShowCmpWindow when there is no SDK.
    isShowingFromSettings = true;
    ShowCmpWindow(std::move(onCompleteSuccess));
}

void MaxPrivacyService::OnCmpClosed(const std::optional<engine::CmpError>& error) {
    // Called first: at this moment the preference and the receivers have not yet been updated for
    // this close, as that work is posted below.
    if (onCmpCallback) {
        onCmpCallback(!error.has_value());
    }
    const std::string errorJson = ErrorJson(error);
    // A window opened from the settings takes the same path with or without an error: the flag is
    // cleared, the preference is set and the receivers are told again from the current vendor
    // status.
    if (isShowingFromSettings) {
        OnMainThread([errorJson](MaxPrivacyService& service) {
            CustomDebug::Log("[max.privacy] CMP show callback from settings. Error: " + errorJson);
            service.isShowingFromSettings = false;
            SetIsFirstCmpPopupShown(true);
            service.EndConsentStep(false);
        });
        return;
    }
    if (error) {
        // The preference stays unset, so the window opens again at the next launch.
        OnMainThread([errorJson](MaxPrivacyService& service) {
            CustomDebug::Log("[max.privacy] CMP show callback. Error: " + errorJson);
            service.EndConsentStep(false);
        });
        return;
    }
    // The first error-free close outside the settings has already posted the end of the step, so a
    // further one has nothing to add.
    if (isUserConsentGranted) {
        return;
    }
    isUserConsentGranted = true;
    OnMainThread([](MaxPrivacyService& service) {
        SetIsFirstCmpPopupShown(true);
        CustomDebug::Log("[max.privacy] CMP show callback. Error: null");
        service.EndConsentStep(false);
    });
}

// With overrideConsent true the receivers get consent without a vendor check; with false each is
// decided on its own. FinishStep comes last so that the receivers know the answer before the app
// goes on.
void MaxPrivacyService::EndConsentStep(bool overrideConsent) {
    engine::UsageAnalytics::SetEnabled(true);
    SetUserConsent(overrideConsent);
    FinishStep();
}

// Ends the step without asking the SDK for vendor status, for the cases where it is missing, has
// no key or has not started in time.
void MaxPrivacyService::EndConsentStepRefused() {
    engine::UsageAnalytics::SetEnabled(true);
    RefuseConsent();
    FinishStep();
}

void MaxPrivacyService::FinishStep() {
    if (!onInitCallback) {
        return;
    }
    // The member is emptied before the call, so a callback that starts the step again can store a
    // new one without losing it. The explicit null is needed because a moved-from std::function is
    // not guaranteed to be empty.
    auto callback = std::move(onInitCallback);
    onInitCallback = nullptr;
    callback(PrivacyPluginResponse::AppInitializationAvailable);
}

// Works out one answer per class name in the settings. With the vendor check on, the id "89" and a
// status of true give true; a status of false, no status, no SDK, an empty id or the id "89a" give
// false.
void MaxPrivacyService::SetUserConsent(bool overrideConsent) {
    CustomDebug::Log("[service.privacy] SetUserConsent.");
    const auto mediation = TheSdk();
    for (const auto& className : TheSettings()->ConsentApiClasses) {
        const auto receiver = ConsentReceiverRegistry::Find(className);
        // An unknown name is skipped, so the receivers listed after it still get their answer.
        if (!receiver) {
            engine::Log::Error("[service.privacy] consent receiver " + className +
                               " is not registered; it is told nothing");
            continue;
        }
        bool consent = true;
        if (!overrideConsent) {
            const std::string vendorId = receiver->getVendorId ? receiver->getVendorId() : std::string();
            CustomDebug::Log("[service.privacy] SetUserConsent classType:" + className +
                             " vendorId:" + vendorId);
            if (vendorId.empty()) {
                CustomDebug::Log("Class " + className + " does not implement vendorID");
                consent = false;
            } else if (const auto number = WholeNumber(vendorId)) {
                // The status is optional: no answer for this vendor is treated as a refusal, not
                // as consent.
                const auto status = mediation ? mediation->AdditionalConsentStatus(*number) : std::nullopt;
                consent = status.value_or(false);
            } else {
                engine::Log::Error("[service.privacy] vendor id of " + className +
                                   " is not a whole number; consent is refused");
                consent = false;
            }
        }
        // Checked because a receiver may be registered without this function; the answer is then
        // logged as undelivered.
        if (receiver->setUserConsent) {
            receiver->setUserConsent(consent);
            CustomDebug::Log("[service.privacy] SetUserConsent classType:" + className +
                             " parameters:" + BoolText(consent));
        } else {
            CustomDebug::LogError("Class " + className + " does not implement static method SetUserConsent");
        }
    }
    CustomDebug::Log("[service.privacy] SetUserConsent End");
}

// Tells each registered receiver false without reading vendor ids, so it needs neither an SDK nor
// a valid number.
void MaxPrivacyService::RefuseConsent() {
    for (const auto& className : TheSettings()->ConsentApiClasses) {
        const auto receiver = ConsentReceiverRegistry::Find(className);
        if (!receiver) {
            engine::Log::Error("[service.privacy] consent receiver " + className +
                               " is not registered; it is told nothing");
            continue;
        }
        if (receiver->setUserConsent) {
            receiver->setUserConsent(false);
        }
    }
}

// Has three outcomes: True, False, or nothing after the colon when there is no SDK or it has no
// status for the vendor.
void MaxPrivacyService::LogVendorConsentStatus(int vendorId) {
    const auto mediation = TheSdk();
    const auto status = mediation ? mediation->AdditionalConsentStatus(vendorId) : std::nullopt;
    CustomDebug::Log(std::string("[max.privacy] Vendor consent status: ") +
                     (status ? BoolText(*status) : ""));
}

void MaxPrivacyService::ShowMediationDebugger() {
    ZkMaxManager::ShowMediationDebugger();
}

}  // namespace Modules::Max
