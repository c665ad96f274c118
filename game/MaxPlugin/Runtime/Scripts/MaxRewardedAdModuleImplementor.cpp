/*
 * Runs rewarded videos on the shared load cycle and decides whether a closed video earned its
 * reward. ShowVideo clears isWatched, the reward event sets it, and the hidden event reads it to
 * choose the result. A close or a failed display loads the next video before the listeners are
 * told.
 */
#include "game/MaxPlugin/Runtime/Scripts/MaxRewardedAdModuleImplementor.h"

#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::Max {

using General::CustomDebug;
using General::Abstraction::AdModule;

MaxRewardedAdModuleImplementor::MaxRewardedAdModuleImplementor(
    General::Abstraction::IAdvertisingService* service, std::shared_ptr<const ZkMaxSettings> maxSettings,
    std::shared_ptr<engine::IMediationSdk> mediationSdk)
    : MaxModule(service, std::move(maxSettings), std::move(mediationSdk)) {
    Subscribe(sdk->RewardedAdLoaded,
              [this](const std::string& id, const engine::MediationAdInfo& info) { OnLoaded(id, info); });
    Subscribe(
        sdk->RewardedAdLoadFailed,
        [this](const std::string& id, const engine::MediationErrorInfo& error) { OnLoadFailed(id, error); });
    Subscribe(sdk->RewardedAdDisplayed, [this](const std::string& id, const engine::MediationAdInfo&) {
        Invoke_OnAdShow(Result::Success, ShowDelay(), {}, id);
    });
    Subscribe(sdk->RewardedAdDisplayFailed,
              [this](const std::string& id, const engine::MediationErrorInfo& error,
                     const engine::MediationAdInfo&) {
                  // StartLoad stamps the request time and not the response time, so ShowDelay
                  // below still counts from the last answer to a load.
                  Load();
                  Invoke_OnAdShow(Result::Error, ShowDelay(), ErrorText(error), id);
              });
    Subscribe(sdk->RewardedAdClicked,
              [this](const std::string& id, const engine::MediationAdInfo&) { Invoke_OnAdClick(id); });
    // The reward comes while the video is still on screen: the hide waits for the close.
    Subscribe(sdk->RewardedAdReceivedReward, [this](const std::string&, const engine::MediationReward&,
                                                    const engine::MediationAdInfo&) { isWatched = true; });
    Subscribe(sdk->RewardedAdHidden, [this](const std::string& id, const engine::MediationAdInfo&) {
        // Loading first does not disturb the result below, because StartLoad leaves isWatched as
        // it is.
        Load();
        Invoke_OnAdHide(isWatched ? Result::Success : Result::Skip, {}, id);
    });
    Subscribe(sdk->RewardedAdRevenuePaid, [this](const std::string& id, const engine::MediationAdInfo& info) {
        CustomDebug::Log("---> Rewarded1 revenue " + std::to_string(info.revenue));
        Invoke_OnImpressionDataReceive(MaxUtils::GetRevenueInfo(AdModule::RewardedVideo, info), id,
                                       static_cast<float>(info.revenue));
    });
}

void MaxRewardedAdModuleImplementor::StartLoad() {
    // Stays false until OnLoaded reports the new video.
    available = false;
    MarkRequested();
    const auto id = AdUnitId();
    sdk->LoadRewardedAd(id);
    Invoke_OnAdRequested(id);
}

void MaxRewardedAdModuleImplementor::ShowVideo(const std::string& placementName) {
    const auto id = AdUnitId();
    CustomDebug::Log("[MaxRewardedAdModuleImplementor - ShowVideo] " + id);
    // Reset before the SDK call so that the reward of the previous video cannot count for this
    // one: a video watched to its reward and then one closed early report Success, then Skip.
    isWatched = false;
    sdk->ShowRewardedAd(id, placementName);
}

}  // namespace Modules::Max
