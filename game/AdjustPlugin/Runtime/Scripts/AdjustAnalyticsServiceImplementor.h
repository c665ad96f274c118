/*
 * Declares an analytics back-end that keeps only start-up data, a worker and its own completion
 * event, and leaves the tracking state to the static attribution manager. The setters store values
 * that Initialize later passes on, so they have to run first. Events are queued, which is why a
 * caller that needs them tracked has to wait for the worker to go idle.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/PurchaseData.h"

namespace engine {
class Looper;
}

namespace Modules::Adjust {

// The attribution back-end: events go to the attribution SDK by their tokens (in call order, on the
// back-end's own worker), conversions become ad-revenue records; impressions and user properties
// are not the vendor's business.
class AdjustAnalyticsServiceImplementor : public General::Abstraction::IAnalyticsService {
public:
    explicit AdjustAnalyticsServiceImplementor(std::shared_ptr<ZkAdjustSettings> settings);
    // Defined in the source file, because the worker's type is only forward declared here and its
    // deletion needs the full type.
    ~AdjustAnalyticsServiceImplementor() override;

    engine::Event<General::Abstraction::IInitializable&, General::Abstraction::InitializationStatus>&
    OnServiceInitialized() override {
        return onServiceInitialized;
    }
    // The start runs within the Initialize call, on the thread that makes it.
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;

    bool IsAsyncWorkAvailable() const override { return true; }
    // Only stored; a value set after Initialize does not reach the manager.
    void SetDeviceId(const std::string& userId) override { deviceId = userId; }
    void SetInstallData(const General::Abstraction::InstallData& data) override { installData = data; }

    void SendEvent(const std::string& eventName,
                   const General::Abstraction::EventParameters& parameters) override;
    void SendConversionEvent(const std::string& eventName,
                             const General::Abstraction::ConversionParameters& parameters) override;
    void SendImpressionEvent(const std::string&, const std::string&, const std::string&, float,
                             const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}

    void LogPurchase(const General::Abstraction::PurchaseData& data);
    std::string GetAdjustUID();
    // Waits until the worker has tracked everything handed to it so far.
    bool WaitIdle();

private:
    std::shared_ptr<ZkAdjustSettings> adjustSettings;
    std::string deviceId;
    General::Abstraction::InstallData installData;
    // Holds the subscription to the manager's start event, and is empty outside the wait for it.
    engine::Delegate<void(bool)> initHandler;
    std::unique_ptr<engine::Looper> worker;
    // Raised with Success at once when the manager has already started, otherwise with the outcome
    // the manager reports.
    engine::Event<General::Abstraction::IInitializable&, General::Abstraction::InitializationStatus>
        onServiceInitialized;
};

}  // namespace Modules::Adjust

ENGINE_REGISTER_TYPE(Modules::Adjust::AdjustAnalyticsServiceImplementor, "Modules.Adjust",
                     "AdjustAnalyticsServiceImplementor", Modules::General::Abstraction::IAnalyticsService);
