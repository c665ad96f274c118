/*
 * Turns the mediation SDK's interstitial events into the module's own notifications. The
 * constructor subscribes to them; load results go to the shared OnLoaded and OnLoadFailed, and the
 * other events go straight to the listeners. A failed display and a close both start the next load
 * before they are reported, so the cycle runs on without the caller asking.
 */
#include "game/MaxPlugin/Runtime/Scripts/MaxInterstitialModuleImplementor.h"

#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::Max {

using General::CustomDebug;
using General::Abstraction::AdModule;

// The parameters are moved into the base, so the body works with the base member sdk, which must
// not be null.
MaxInterstitialModuleImplementor::MaxInterstitialModuleImplementor(
    General::Abstraction::IAdvertisingService* service, std::shared_ptr<const ZkMaxSettings> maxSettings,
    std::shared_ptr<engine::IMediationSdk> mediationSdk)
    : MaxModule(service, std::move(maxSettings), std::move(mediationSdk)) {
    Subscribe(sdk->InterstitialLoaded,
              [this](const std::string& id, const engine::MediationAdInfo& info) { OnLoaded(id, info); });
    Subscribe(
        sdk->InterstitialLoadFailed,
        [this](const std::string& id, const engine::MediationErrorInfo& error) { OnLoadFailed(id, error); });
    Subscribe(sdk->InterstitialDisplayed, [this](const std::string& id, const engine::MediationAdInfo&) {
        Invoke_OnAdShow(Result::Success, ShowDelay(), {}, id);
    });
    Subscribe(sdk->InterstitialDisplayFailed,
              [this](const std::string& id, const engine::MediationErrorInfo& error,
                     const engine::MediationAdInfo&) {
                  // Load comes first because StartLoad clears the available flag before the
                  // failure is reported.
                  Load();
                  Invoke_OnAdShow(Result::Error, ShowDelay(), ErrorText(error), id);
              });
    Subscribe(sdk->InterstitialClicked,
              [this](const std::string& id, const engine::MediationAdInfo&) { Invoke_OnAdClick(id); });
    Subscribe(sdk->InterstitialHidden, [this](const std::string& id, const engine::MediationAdInfo&) {
        Load();
        Invoke_OnAdHide(Result::Skip, {}, id);
    });
    Subscribe(sdk->InterstitialRevenuePaid,
              [this](const std::string& id, const engine::MediationAdInfo& info) {
                  CustomDebug::Log("---> Inter1 revenue paid " + std::to_string(info.revenue));
                  Invoke_OnImpressionDataReceive(MaxUtils::GetRevenueInfo(AdModule::Interstitial, info), id,
                                                 static_cast<float>(info.revenue));
              });
}

void MaxInterstitialModuleImplementor::StartLoad() {
    available = false;
    // Starts the clock that ResponseDelay reads when the answer comes.
    MarkRequested();
    const auto id = AdUnitId();
    CustomDebug::Log("[MaxInterstitialModuleImplementor - LoadInterstitial] " + id);
    sdk->LoadInterstitial(id);
    Invoke_OnAdRequested(id);
}

// Reports nothing itself: the outcome arrives later through the displayed or display-failed event.
void MaxInterstitialModuleImplementor::ShowInterstitial(const std::string& placementName) {
    sdk->ShowInterstitial(AdUnitId(), placementName);
}

}  // namespace Modules::Max
