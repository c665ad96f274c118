/*
 * Binds the shared full-screen show path to interstitial modules: the public methods forward to
 * IsAvailable, Show and Hide, which call back into IsReady and ShowOn for the module's own
 * methods.
 */
#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/Controllers/FullScreenAdController.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/InterstitialModuleImplementor.h"

namespace Modules::Advertising {

class InterstitialController : public FullScreenAdController<InterstitialModuleImplementor> {
public:
    using FullScreenAdController::FullScreenAdController;

    bool IsInterstitialAvailable() const { return IsAvailable(); }
    void ShowInterstitial(const std::string& adShowingPlacement, ResultCallback callback) {
        Show(adShowingPlacement, std::move(callback));
    }
    // Answers the callback with Error and then throws std::logic_error with this text, so a caller
    // must be ready for the exception.
    void HideInterstitial(ResultCallback callback) {
        Hide(std::move(callback), "HideInterstitial method for IInterstitial not implemented");
    }

protected:
    AdModule Module() const override { return AdModule::Interstitial; }
    bool IsReady(const InterstitialModuleImplementor& module) const override {
        return module.IsInterstitialAvailable();
    }
    void ShowOn(InterstitialModuleImplementor& module, const std::string& placement) override {
        module.ShowInterstitial(placement);
    }
};

}  // namespace Modules::Advertising
