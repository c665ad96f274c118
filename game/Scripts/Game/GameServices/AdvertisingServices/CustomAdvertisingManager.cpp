/*
 * Puts the game's own behaviour around the SDK manager's ad flow. The two show methods wrap the
 * caller's callback and pass the request to TryShowAdByModule, while the overridden controller
 * hooks run the base class first and then switch the listener volume or raise the banner event.
 * The banner rule is handed to the base as a check that looks at the active screen each time it is
 * asked.
 */
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"

namespace Game::GameServices::AdvertisingServices {

namespace {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Ui::UiManager::WindowType;

// Looked up on each call and null while no UI service is registered, so callers test it before
// use.
std::shared_ptr<UiServices::IUiService> Ui() {
    return Modules::General::Services::GetService<UiServices::IUiService>();
}

bool IsFullScreen(AdModule module) {
    return module == AdModule::RewardedVideo || module == AdModule::Interstitial;
}

}  // namespace

void CustomAdvertisingManager::ShowRewardedVideo(const std::string& placement, ResultCallback callback) {
    TryShowAdByModule(
        AdModule::RewardedVideo, placement, ResultCallback([callback](AdActionResultType result) {
            // The popup is opened before the caller's callback runs, and the callback gets
            // NoInternet whether or not a popup manager was found.
            if (result == AdActionResultType::NoInternet) {
                auto ui = Ui();
                auto popups = ui ? ui->PopupManager() : nullptr;
                if (popups) {
                    popups->Show(WindowType::NoInternetPopup, WindowType::None, 0.0f);
                } else {
                    engine::Log::Warning(
                        "[CustomAdvertisingManager] no popup manager for the no-internet popup");
                }
            }
            // An empty callback is allowed, and the result is then dropped.
            if (callback) {
                callback(result);
            }
        }));
}

void CustomAdvertisingManager::ShowInterstitial(const std::string& placement, ResultCallback callback) {
    TryShowAdByModule(AdModule::Interstitial, placement,
                      ResultCallback([callback](AdActionResultType result) {
                          if (callback) {
                              callback(result);
                          }
                      }));
}

bool CustomAdvertisingManager::IsBannerAllowedOnScreen(const std::string& placement) {
    auto ui = Ui();
    auto screens = ui ? ui->ScreenManager() : nullptr;
    // Without a UI service or screen manager the banner is refused. Availability is asked for
    // last, only when the main HUD is the active screen.
    return screens && screens->ActiveScreenType() == WindowType::MainUi && IsBannerAvailable(placement);
}

void CustomAdvertisingManager::FillPreDefinedAvailabilityParameters() {
    AdvertisingManager::FillPreDefinedAvailabilityParameters();
    // Added after the base has filled in its own parameters. The check holds a plain pointer to
    // this manager, so the parameter must not be used after the manager is gone. Its priority is
    // the largest 32-bit signed int, so no int priority can exceed it.
    AdAvailabilityParameters().Add(Modules::General::Abstraction::AdAvailabilityParameter(
        AdModule::Banner, "Default",
        Modules::General::Abstraction::AdAvailabilityParameter::Check(
            [this](const std::string& placement) { return IsBannerAllowedOnScreen(placement); }),
        BannerRulePriority));
}

void CustomAdvertisingManager::Controller_OnAdHide(AdModule module, AdActionResultType result,
                                                   const std::string& errorText, const std::string& adId) {
    AdvertisingManager::Controller_OnAdHide(module, result, errorText, adId);
    // The result is not looked at: even a hide that reports an error must bring the sound back.
    // The volume goes to a fixed 1.0, not to a value remembered from before the ad.
    if (IsFullScreen(module)) {
        engine::AudioListener::SetVolume(1.0f);
    } else if (module == AdModule::Banner) {
        bannerActivityChanged.Invoke(false);
    }
}

void CustomAdvertisingManager::Controller_OnAdShow(AdModule module, AdActionResultType result, int delay,
                                                   const std::string& errorText, const std::string& adId,
                                                   const std::string& placement) {
    AdvertisingManager::Controller_OnAdShow(module, result, delay, errorText, adId, placement);
    // A show that failed must not silence the game, since no hide might follow to turn the sound
    // on again.
    if (result != AdActionResultType::Success) {
        return;
    }
    if (IsFullScreen(module)) {
        engine::AudioListener::SetVolume(0.0f);
    } else if (module == AdModule::Banner) {
        bannerActivityChanged.Invoke(true);
    }
}

}  // namespace Game::GameServices::AdvertisingServices
