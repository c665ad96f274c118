/*
 * Connects the SDK's banner events to the shared ad module base and drives one banner through
 * creation, showing and hiding. Loading sets the width and display options first and then creates
 * the banner; its outcome arrives later through the load events subscribed in the constructor.
 */
#include "game/MaxPlugin/Runtime/Scripts/MaxBannerModuleImplementor.h"

#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::Max {

using General::CustomDebug;
using General::Abstraction::AdModule;

namespace {

const char* Flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// The SDK must not be null, since its events are used at once. The handlers capture this object by
// plain pointer, so they must not run after it is destroyed.
MaxBannerModuleImplementor::MaxBannerModuleImplementor(General::Abstraction::IAdvertisingService* service,
                                                       std::shared_ptr<const ZkMaxSettings> maxSettings,
                                                       std::shared_ptr<engine::IMediationSdk> mediationSdk)
    : MaxModule(service, std::move(maxSettings), std::move(mediationSdk)) {
    Subscribe(sdk->BannerLoaded,
              [this](const std::string& id, const engine::MediationAdInfo& info) { OnLoaded(id, info); });
    Subscribe(sdk->BannerLoadFailed, [this](const std::string& id, const engine::MediationErrorInfo& error) {
        OnLoadFailed(id, error);
    });
    Subscribe(sdk->BannerClicked,
              [this](const std::string& id, const engine::MediationAdInfo&) { Invoke_OnAdClick(id); });
    Subscribe(sdk->BannerRevenuePaid, [this](const std::string& id, const engine::MediationAdInfo& info) {
        // The full ad info goes into the revenue record, while the separate amount is narrowed
        // from the SDK's value to float.
        Invoke_OnImpressionDataReceive(MaxUtils::GetRevenueInfo(AdModule::Banner, info), id,
                                       static_cast<float>(info.revenue));
    });
}

// Without settings the width is 0, which StartLoad takes as "set no width", as it does a
// configured value of 0 or less.
int MaxBannerModuleImplementor::BannerWidth() const {
    if (!settings) {
        return 0;
    }
    return sdk->IsTablet() ? settings->TabletBannerWidth : settings->PhoneBannerWidth;
}

void MaxBannerModuleImplementor::StartLoad() {
    // Cleared before the new request, so the state of an earlier banner does not carry over.
    available = false;
    const auto id = AdUnitId();
    CustomDebug::Log("[MaxBannerModuleImplementor - LoadBanner] " + id);
    MarkRequested();
    if (const int width = BannerWidth(); width > 0) {
        sdk->SetBannerWidth(id, static_cast<float>(width));
    }
    // Missing settings give adaptive and force off but stop-refresh on, hence the reversed test in
    // the third line.
    const bool adaptive = settings && settings->EnableAdaptiveBanners;
    const bool force = settings && settings->ForceBanners;
    const bool stopRefresh = !settings || settings->ShouldStopAutoRefreshOnAdExpand;
    // Options and width are set under the ad unit id ahead of CreateBanner, so they are in place
    // when the banner is made.
    sdk->SetBannerExtraParameter(id, "adaptive_banner", Flag(adaptive));
    sdk->SetBannerExtraParameter(id, "force_banner", Flag(force));
    sdk->SetBannerExtraParameter(id, "should_stop_auto_refresh_on_ad_expand", Flag(stopRefresh));
    sdk->CreateBanner(id, BannerPosition());
}

// The argument is ignored. Success is reported right after the SDK call, without waiting for a
// confirmation.
void MaxBannerModuleImplementor::ShowBanner(const std::string&) {
    const auto id = AdUnitId();
    sdk->ShowBanner(id);
    Invoke_OnAdShow(Result::Success, ShowDelay(), {}, id);
}

// Only hides the banner; it is not destroyed here, and the hide event is raised at once with the
// same ad unit id.
void MaxBannerModuleImplementor::HideBanner() {
    const auto id = AdUnitId();
    sdk->HideBanner(id);
    Invoke_OnAdHide(Result::Success, {}, id);
}

}  // namespace Modules::Max
