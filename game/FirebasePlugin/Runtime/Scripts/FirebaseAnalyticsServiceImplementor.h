#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/FirebasePlugin/Runtime/Scripts/AdRevenue/AdRevenueTracker.h"
#include "game/FirebasePlugin/Runtime/Scripts/ZkFirebaseSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsService.h"

namespace engine {
class Looper;
}

namespace Modules::Firebase {

// The analytics back-end: events, conversions and impressions become SDK events (logged in call
// order on the back-end's own worker), the install record two user properties and the device id
// the SDK's user id once the SDK has started; impressions also feed the revenue milestones.
class FirebaseAnalyticsServiceImplementor : public General::Abstraction::IAnalyticsService {
public:
    static constexpr const char* InstallUidKey = "qh_uid";
    static constexpr const char* InstallDateKey = "qh_install_date";

    explicit FirebaseAnalyticsServiceImplementor(std::shared_ptr<ZkFirebaseSettings> settings);
    ~FirebaseAnalyticsServiceImplementor() override;

    engine::Event<General::Abstraction::IInitializable&, General::Abstraction::InitializationStatus>&
    OnServiceInitialized() override {
        return onServiceInitialized;
    }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;

    bool IsAsyncWorkAvailable() const override { return isAsyncWorkAvailable; }
    void SetAsyncWorkAvailable(bool value) { isAsyncWorkAvailable = value; }
    void SetDeviceId(const std::string& userId) override;
    void SetInstallData(const General::Abstraction::InstallData& data) override;

    void SendEvent(const std::string& eventName,
                   const General::Abstraction::EventParameters& parameters) override;
    // Logs the event with typed values (on the worker when asynchronous work is on).
    void SendEvent(const std::string& eventName,
                   const General::Abstraction::ConversionParameters& parameters);
    void SendConversionEvent(const std::string& eventName,
                             const General::Abstraction::ConversionParameters& parameters) override;
    void SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                             const std::string& adIdentifier, float revenue,
                             const std::string& sessionId) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetScreenName(const std::string&, const std::string&) {}

    // The event of a reached revenue threshold: group + "_revenue_" + the value, "." as "_".
    static std::string MilestoneEventName(const std::string& group, float reached);

    bool IsInitialized() const noexcept { return isInitialized; }
    const std::shared_ptr<AdRevenue::AdRevenueTracker>& Tracker() const noexcept { return adRevenueTracker; }
    // Waits until the worker has logged everything handed to it so far.
    bool WaitIdle();

private:
    void OnFirebaseInitialized();
    void ApplyInstallData();

    std::shared_ptr<ZkFirebaseSettings> settings;
    bool isInitialized = false;
    std::string savedDeviceId;
    General::Abstraction::InstallData savedInstallData;
    std::shared_ptr<AdRevenue::AdRevenueTracker> adRevenueTracker;
    bool isAsyncWorkAvailable = true;
    engine::Delegate<void()> initializeHandler;
    std::unique_ptr<engine::Looper> worker;
    engine::Event<General::Abstraction::IInitializable&, General::Abstraction::InitializationStatus>
        onServiceInitialized;
};

}  // namespace Modules::Firebase

ENGINE_REGISTER_TYPE(Modules::Firebase::FirebaseAnalyticsServiceImplementor, "Modules.Firebase",
                     "FirebaseAnalyticsServiceImplementor", Modules::General::Abstraction::IAnalyticsService);
