#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/base/Type.h"
#include "engine/platform/ads/IMediationSdk.h"
#include "engine/scene/ComponentT.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPrivacyManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/SingletonComponent.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/MaxPlugin/Runtime/Scripts/Privacy/PrivacyPluginResponse.h"

namespace Modules::Max {

class ZkMaxSettings;

// The consent step of the start-up (queue order -150, as IPrivacyManager; the queue's copy of the
// template "Sdk/MaxPrivacyService" is the singleton). It configures and starts the mediation SDK,
// holds the queue until the SDK has started and, on a first launch where the consent window must be
// shown, until that window has closed, then tells every consent receiver of the settings' list
// (ConsentReceiverRegistry) whether its vendor has the user's consent. The engine's usage analytics
// are off from before the first scene until the step ends.
//
// SDK notifications may come from any thread; everything they lead to runs on the main thread
// through the scheduler. An SDK that never reports its start ends the step after StartTimeout
// seconds (unscaled) with the consent refused; a later start still runs the vendor pass.
class MaxPrivacyService final
    : public engine::ComponentT<MaxPrivacyService,
                                General::HelperClasses::SingletonComponent<MaxPrivacyService>>,
      public General::Abstraction::IPrivacyManager,
      public General::Abstraction::IInitializableService {
public:
    static constexpr const char* TemplatePath = "Sdk/MaxPrivacyService";
    static constexpr const char* IsFirstCmpPopupShownKey = "[max] isFirstCmpPopupShown";
    static constexpr const char* GetVendorIdtMethodName = "GetVendorId";
    static constexpr const char* SetUserConsentMethodName = "SetUserConsent";
    static constexpr float StartTimeout = 10.0F;

    static General::InitQueueServiceAttribute InitQueueService() {
        return General::InitQueueServiceAttribute(
            -150, General::Ioc::TypeOf<General::Abstraction::IPrivacyManager>());
    }
    // Registers the template and switches the engine's usage analytics off; called once before the
    // first scene.
    static void BeforeSceneLoad();

    MaxPrivacyService();
    // A copy (the queue's template copy) starts without a consent step of its own.
    MaxPrivacyService(const MaxPrivacyService& other);
    ~MaxPrivacyService() override;

    void InitializeService(
        General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, General::Abstraction::InitializationStatus)>
            onErrorCallback) override;
    // The start work: `initializeCallback` is called once, when the consent step ends.
    void Initialize(std::function<void(PrivacyPluginResponse)> initializeCallback);

    // Opens the consent window; the callback (may be empty) gets true when it closed without error.
    void ShowCmpWindow(std::function<void(bool)> onCompleteSuccess = {});
    void ShowCmpWindowFromSettings(std::function<void(bool)> onCompleteSuccess);
    void ShowMediationDebugger();
    // The vendor pass: every listed receiver gets true with `overrideConsent`, else its vendor's
    // additional-consent status.
    void SetUserConsent(bool overrideConsent);
    void LogVendorConsentStatus(int vendorId);

    engine::ConsentFlowUserGeography ConsentFlowUserGeography() const noexcept { return geography; }
    bool IsCmpAvailableForUser() const noexcept {
        return geography == engine::ConsentFlowUserGeography::Gdpr;
    }
    bool NeedToShowCMPWindowOnStart() const;
    bool IsUserConsentAvailable() const noexcept { return isUserConsentAvailable; }
    static bool IsFirstCmpPopupShown();
    static void SetIsFirstCmpPopupShown(bool value);

    // What the service works with; by default the mediation facade's SDK and the settings asset.
    void SetSdk(std::shared_ptr<engine::IMediationSdk> value) { sdk = std::move(value); }
    void SetSettings(std::shared_ptr<const ZkMaxSettings> value) { settings = std::move(value); }
    // Shorter time-outs for tests.
    void SetStartTimeout(float seconds) noexcept { startTimeout = seconds; }

private:
    struct Shared;

    void Subscribe();
    void Unsubscribe();
    void StartSdk();
    void OnSdkStarted(const engine::MediationSdkConfiguration& configuration);
    void OnStartTimedOut();
    void OnCmpClosed(const std::optional<engine::CmpError>& error);
    void EndConsentStep(bool overrideConsent);
    void EndConsentStepRefused();
    void RefuseConsent();
    void FinishStep();
    // Runs the call at the scheduler's next pass (unscaled), unless the service is gone by then.
    void OnMainThread(std::function<void(MaxPrivacyService&)> call);
    std::shared_ptr<engine::IMediationSdk> TheSdk() const;
    std::shared_ptr<const ZkMaxSettings> TheSettings() const;

    std::shared_ptr<Shared> shared;
    std::shared_ptr<engine::IMediationSdk> sdk;
    std::shared_ptr<const ZkMaxSettings> settings;
    std::function<void(PrivacyPluginResponse)> onInitCallback;
    std::function<void(bool)> onCmpCallback;
    engine::ConsentFlowUserGeography geography = engine::ConsentFlowUserGeography::Unknown;
    bool isUserConsentAvailable = false;
    bool isShowingFromSettings = false;
    bool isUserConsentGranted = false;
    bool sdkStarted = false;
    float startTimeout = StartTimeout;
};

}  // namespace Modules::Max

ENGINE_REGISTER_TYPE(Modules::Max::MaxPrivacyService, "Modules.Max", "MaxPrivacyService",
                     Modules::General::Abstraction::IPrivacyManager,
                     Modules::General::Abstraction::IInitializableService);
