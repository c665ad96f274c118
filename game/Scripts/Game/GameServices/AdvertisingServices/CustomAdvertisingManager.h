#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/AdvertisingManager.h"

namespace Game::GameServices::AdvertisingServices {

// The game's ad manager: rewarded videos with the game's no-internet popup, interstitials, a banner
// rule tied to the main HUD, all game sound silent while a full-screen ad is on screen, and the
// banner's shown/hidden event. The remaining work is the SDK manager's.
class CustomAdvertisingManager : public Modules::Advertising::AdvertisingManager {
public:
    using ResultCallback = engine::Delegate<void(Modules::General::Abstraction::AdActionResultType)>;
    static constexpr int BannerRulePriority = 2147483647;

    engine::Event<bool>& BannerActivityChanged() { return bannerActivityChanged; }

    // Every result goes to the callback, once; NoInternet first opens the no-internet popup, so a
    // caller that waits for the answer (a card's button) is free again.
    void ShowRewardedVideo(const std::string& placement, ResultCallback callback);
    void ShowInterstitial(const std::string& placement, ResultCallback callback);

    void FillPreDefinedAvailabilityParameters() override;
    void Controller_OnAdHide(Modules::General::Abstraction::AdModule module,
                             Modules::General::Abstraction::AdActionResultType result,
                             const std::string& errorText, const std::string& adId) override;
    void Controller_OnAdShow(Modules::General::Abstraction::AdModule module,
                             Modules::General::Abstraction::AdActionResultType result, int delay,
                             const std::string& errorText, const std::string& adId,
                             const std::string& placement) override;

private:
    bool IsBannerAllowedOnScreen(const std::string& placement);

    engine::Event<bool> bannerActivityChanged;
};

}  // namespace Game::GameServices::AdvertisingServices

ENGINE_REGISTER_TYPE(Game::GameServices::AdvertisingServices::CustomAdvertisingManager,
                     "Game.GameServices.AdvertisingServices", "CustomAdvertisingManager",
                     Modules::Advertising::AdvertisingManager);
