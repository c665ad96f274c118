/*
 * Bridges the cross-promotion service to the advertising module. Calls go down to the shared
 * CrossPromoService instance, and its available, started and closed events come back up as the
 * module's respond, show, hide and click events, for interstitials only. The outer service owns
 * the module and starts CrossPromoService in Initialize, reporting the outcome through its
 * initialized event.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/AdService/CrossPromoAdvertisingServiceImplementor.h"

#include "engine/base/Log.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/CrossPromoSettings.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Service/CrossPromoService.h"

namespace Modules::CrossPromo {

using Result = General::Abstraction::AdActionResultType;

CrossPromoPluginModuleImplementor::CrossPromoPluginModuleImplementor(Service* service)
    : CrossPromoModuleImplementor(service) {
    auto crossPromo = CrossPromoService::Instance();
    // The handlers capture a raw this and stay registered after this object is gone, so each one
    // tests the weak token before touching any member.
    std::weak_ptr<bool> living = alive;
    crossPromo->AddAdAvailable([this, living](AdType type) {
        if (!living.expired() && type == AdType::Interstitial) {
            Invoke_OnAdRespond(0, Result::Success, "", "", "");
        }
    });
    crossPromo->AddAdStarted([this, living](AdType type) {
        if (!living.expired() && type == AdType::Interstitial) {
            Invoke_OnAdShow(Result::Success, 0, "", "");
        }
    });
    crossPromo->AddAdClosed([this, living](AdType type, AdImpressionResult result) {
        if (!living.expired()) {
            OnAdClosed(type, result);
        }
    });
}

CrossPromoPluginModuleImplementor::~CrossPromoPluginModuleImplementor() {
    *alive = false;
    // Drops the only strong reference, which is what makes living.expired() true in the handlers.
    // They test expiry and not the flag's value, so a second shared_ptr to the flag would keep
    // them active.
    alive.reset();
}

void CrossPromoPluginModuleImplementor::OnAdClosed(AdType type, const AdImpressionResult& result) {
    if (type != AdType::Interstitial) {
        return;
    }
    // The hide event goes out before the click event below, so a clicked ad with status Ok gives a
    // successful hide and then a click. None raises no hide, yet a click is still reported.
    switch (result.Status) {
        case AdImpressionStatus::NotAvailable:
            Invoke_OnAdHide(Result::NotAvailable, "Not Available", "Cross-promo");
            break;
        case AdImpressionStatus::NotSupported:
            Invoke_OnAdHide(Result::Error, "Not Supported", "Cross-promo");
            break;
        case AdImpressionStatus::Busy:
            Invoke_OnAdHide(Result::Error, "Busy", "Cross-promo");
            break;
        case AdImpressionStatus::Ok:
            Invoke_OnAdHide(Result::Success, "", "Cross-promo");
            break;
        case AdImpressionStatus::None:
            break;
    }
    if (result.IsClicked) {
        Invoke_OnAdClick("");
    }
}

bool CrossPromoPluginModuleImplementor::IsInterstitialAvailable() const {
    return CrossPromoService::Instance()->IsAdAvailable(AdType::Interstitial);
}

void CrossPromoPluginModuleImplementor::ShowInterstitial() {
    // No callback is passed because the outcome returns through the AdClosed handler registered in
    // the constructor.
    CrossPromoService::Instance()->ShowAd(AdType::Interstitial, nullptr);
}

bool CrossPromoPluginModuleImplementor::IsSubscriptionPopupActive() const {
    return CrossPromoService::Instance()->IsSubscriptionPopupActive();
}

void CrossPromoPluginModuleImplementor::SetIsSubscriptionPopupActive(bool value) {
    CrossPromoService::Instance()->SetIsSubscriptionPopupActive(value);
}

// The module receives this while the object is still under construction, so its constructor must
// not call back into the service through that pointer.
CrossPromoAdvertisingServiceImplementor::CrossPromoAdvertisingServiceImplementor(
    std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> facts, AbTestDataGetter abTestData)
    : gameData(std::move(facts)),
      getAbTestData(std::move(abTestData)),
      module(std::make_shared<CrossPromoPluginModuleImplementor>(this)) {}

void CrossPromoAdvertisingServiceImplementor::Initialize() {
    try {
        // The A/B data is fetched here and not in the constructor, and an empty getter passes
        // null. Both the getter and the settings lookup run inside the try, so their exceptions
        // also end in a Failed report.
        CrossPromoService::Instance()->Initialize(*CrossPromoSettings::Instance(), gameData,
                                                  getAbTestData ? getAbTestData() : nullptr);
    } catch (const std::exception& error) {
        // The ad manager's group waits for exactly one report.
        engine::Log::Error(std::string("[CrossPromo] the cross-promotion service did not start: ") +
                           error.what());
        initialized.Invoke(*this, Status::Failed);
        return;
    }
    // Raised outside the try, so an exception thrown by a listener is not caught above and turned
    // into a second, Failed report.
    initialized.Invoke(*this, Status::Success);
}

void CrossPromoAdvertisingServiceImplementor::ShowAd(
    AdType type, const std::string& placement, std::function<void(const AdImpressionResult&)> callback) {
    CrossPromoService::Instance()->ShowAd(type, placement, std::move(callback));
}

}  // namespace Modules::CrossPromo
