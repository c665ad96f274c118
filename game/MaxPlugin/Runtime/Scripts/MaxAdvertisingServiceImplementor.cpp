/*
 * Decides at construction which ad formats exist, from the settings and the SDK at hand, and
 * starts their loading when the service is initialised. Missing settings or a missing SDK are only
 * logged by the constructor, which then leaves the service without modules; Initialize checks
 * again and reports the failure through its event. Each path through Initialize raises that event
 * once, as its last step.
 */
#include "game/MaxPlugin/Runtime/Scripts/MaxAdvertisingServiceImplementor.h"

#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/EditorAdvertisingServiceImplementor.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxBannerModuleImplementor.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxInterstitialModuleImplementor.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxRewardedAdModuleImplementor.h"
#include "game/MaxPlugin/Runtime/Scripts/ZkMaxManager.h"

namespace Modules::Max {

using General::CustomDebug;
using General::Abstraction::InitializationStatus;

// An SDK passed in takes precedence; otherwise the one ZkMaxManager holds at this moment is taken,
// and one set there later is not picked up. The modules receive this service as a plain pointer,
// which does not keep it alive.
MaxAdvertisingServiceImplementor::MaxAdvertisingServiceImplementor(
    std::shared_ptr<const ZkMaxSettings> maxSettings, std::shared_ptr<engine::IMediationSdk> mediationSdk)
    : settings(std::move(maxSettings)), sdk(mediationSdk ? std::move(mediationSdk) : ZkMaxManager::Sdk()) {
    if (!settings) {
        CustomDebug::LogError("[MaxAdvertisingServiceImplementor] Need ZkMaxSettings to init Max");
        return;
    }
    if (!sdk) {
        CustomDebug::LogError("[MaxAdvertisingServiceImplementor] no mediation SDK in this build");
        return;
    }
    // A format needs both its switch and an ad unit id: enabled with an empty id creates no
    // module, and its pointer stays null. A created module is held twice, by its typed pointer and
    // in the list given to callers.
    if (settings->IsBannerEnabled && !settings->BannerId.empty()) {
        bannerModule = std::make_shared<MaxBannerModuleImplementor>(this, settings, sdk);
        supportedAdsModules.push_back(bannerModule);
    }
    if (settings->IsInterstitialEnabled && !settings->InterstitialId.empty()) {
        interstitialModule = std::make_shared<MaxInterstitialModuleImplementor>(this, settings, sdk);
        supportedAdsModules.push_back(interstitialModule);
    }
    if (settings->IsRewardedEnabled && !settings->RewardedId.empty()) {
        rewardedModule = std::make_shared<MaxRewardedAdModuleImplementor>(this, settings, sdk);
        supportedAdsModules.push_back(rewardedModule);
    }
}

MaxAdvertisingServiceImplementor::~MaxAdvertisingServiceImplementor() = default;

bool MaxAdvertisingServiceImplementor::IsSupportedByCurrentPlatform() const {
    return !Advertising::EditorAdvertisingServiceImplementor::IsSimulatorEnabled();
}

void MaxAdvertisingServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    CustomDebug::Log(std::string("[SetUserConsent] MaxAdvertisingServiceImplementor isConsentAvailable: ") +
                     (isConsentAvailable ? "True" : "False"));
    // The choice goes to ZkMaxManager even when this service has no SDK; only the direct call
    // needs one.
    ZkMaxManager::SetUserConsent(isConsentAvailable);
    if (sdk) {
        sdk->SetHasUserConsent(isConsentAvailable);
    }
}

void MaxAdvertisingServiceImplementor::Initialize() {
    CustomDebug::Log("[max.ads] initialize");
    if (!settings) {
        CustomDebug::LogError(
            "[MaxAdvertisingServiceImplementor - Initialize] Need ZkMaxSettings asset to init Max");
        onServiceInitialized.Invoke(*this, InitializationStatus::Failed);
        return;
    }
    // The constructor does not look at the key, so modules may already exist when this check
    // fails; they are then never loaded from here.
    if (settings->SdkKey.empty()) {
        CustomDebug::LogError(
            "[MaxAdvertisingServiceImplementor - Initialize] no SdkKey specified in ZkMaxSettings");
        onServiceInitialized.Invoke(*this, InitializationStatus::Failed);
        return;
    }
    if (!sdk) {
        CustomDebug::LogError(
            "[MaxAdvertisingServiceImplementor - Initialize] no mediation SDK in this build");
        onServiceInitialized.Invoke(*this, InitializationStatus::Failed);
        return;
    }
    if (interstitialModule) {
        interstitialModule->Load();
    }
    if (rewardedModule) {
        rewardedModule->Load();
    }
    if (bannerModule) {
        bannerModule->Load();
    }
    // Success follows the Load calls without looking at their outcome. It is also reported when no
    // format is enabled and nothing was loaded.
    onServiceInitialized.Invoke(*this, InitializationStatus::Success);
}

}  // namespace Modules::Max
