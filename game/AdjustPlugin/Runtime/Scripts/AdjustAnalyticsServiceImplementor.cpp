/*
 * Passes analytics calls on to the process-wide attribution manager. Events go through a worker
 * queue, while consent, conversions and purchases run on the caller's thread and can overtake
 * events still queued. The device id and install data must be set before Initialize, which hands
 * them to the manager. The result of the start comes back through the manager's event and is
 * raised again as this object's own event.
 */
#include "game/AdjustPlugin/Runtime/Scripts/AdjustAnalyticsServiceImplementor.h"

#include <exception>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/java/Looper.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::Adjust {

using General::Abstraction::InitializationStatus;

AdjustAnalyticsServiceImplementor::AdjustAnalyticsServiceImplementor(
    std::shared_ptr<ZkAdjustSettings> settings)
    : adjustSettings(std::move(settings)), worker(std::make_unique<engine::Looper>("AdjustEvents")) {
    // The class is named once, so that its stored and sampled module name is known.
    (void)General::Ioc::TypeOf<AdjustAnalyticsServiceImplementor>();
}

AdjustAnalyticsServiceImplementor::~AdjustAnalyticsServiceImplementor() {
    worker->Stop();
    // The handler captures this object, so it must not stay subscribed after destruction. The
    // handle is empty when the start was already reported or never begun.
    if (initHandler) {
        ZkAdjustManager::OnAdjustInit().Remove(initHandler);
    }
}

void AdjustAnalyticsServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    ZkAdjustManager::SetUserConsent(isConsentAvailable);
}

void AdjustAnalyticsServiceImplementor::Initialize() {
    if (ZkAdjustManager::IsInitializationStarted()) {
        // The SDK starts once per process; a back-end made later (a second boot) reports at once
        // instead of waiting for a start that does not come again.
        onServiceInitialized.Invoke(*this, InitializationStatus::Success);
        return;
    }
    // Subscribed before the manager starts, because the manager raises the event inside its own
    // Initialize call and a later subscriber would miss it.
    initHandler = ZkAdjustManager::OnAdjustInit().Add(engine::Delegate<void(bool)>([this](bool started) {
        // Detached before reporting, so one start gives one report and the destructor has nothing
        // left to remove.
        ZkAdjustManager::OnAdjustInit().Remove(initHandler);
        initHandler = {};
        onServiceInitialized.Invoke(*this,
                                    started ? InitializationStatus::Success : InitializationStatus::Failed);
    }));
    ZkAdjustManager::SetInstallData(installData.uid, installData.date);
    ZkAdjustManager::Initialize(adjustSettings, deviceId);
}

void AdjustAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                  const General::Abstraction::EventParameters& parameters) {
    // One worker for this back-end keeps the events in call order.
    worker->Post([eventName, parameters] {
        // A failure ends with this event: it is logged under the event's name and does not leave
        // the posted task.
        try {
            ZkAdjustManager::LogRichEvent(eventName, parameters);
        } catch (const std::exception& error) {
            engine::Log::Error("[AdjustAnalyticsServiceImplementor] tracking " + eventName +
                               " failed: " + error.what());
        }
    });
}

void AdjustAnalyticsServiceImplementor::SendConversionEvent(
    const std::string& eventName, const General::Abstraction::ConversionParameters& parameters) {
    // The event name has no effect here, since the manager builds the record from the parameters
    // alone.
    ZkAdjustManager::TrackAdRevenue(eventName, parameters);
}

void AdjustAnalyticsServiceImplementor::LogPurchase(const General::Abstraction::PurchaseData& data) {
    ZkAdjustManager::LogPurchase(data);
}

std::string AdjustAnalyticsServiceImplementor::GetAdjustUID() {
    return ZkAdjustManager::GetAdjustUID();
}

bool AdjustAnalyticsServiceImplementor::WaitIdle() {
    return worker->WaitIdle();
}

}  // namespace Modules::Adjust
