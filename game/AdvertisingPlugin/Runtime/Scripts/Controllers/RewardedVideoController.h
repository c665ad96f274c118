/*
 * Binds the shared full-screen show path to rewarded video modules: the public methods forward to
 * the base class, which reaches the module's own calls through IsReady and ShowOn.
 */
#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/Controllers/FullScreenAdController.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/RewardedVideoModuleImplementor.h"

namespace Modules::Advertising {

class RewardedVideoController : public FullScreenAdController<RewardedVideoModuleImplementor> {
public:
    using FullScreenAdController::FullScreenAdController;

    bool IsRewardedVideoAvailable() const { return IsAvailable(); }
    void ShowVideo(const std::string& adShowingPlacement, ResultCallback callback) {
        Show(adShowingPlacement, std::move(callback));
    }
    // Does not close a video: the callback, if set, gets Error, and std::logic_error is thrown
    // after it.
    void HideRewardedVideo(ResultCallback callback) {
        Hide(std::move(callback), "HideRewardedVideo method for IRewardedVideo not implemented");
    }

protected:
    AdModule Module() const override { return AdModule::RewardedVideo; }
    bool IsReady(const RewardedVideoModuleImplementor& module) const override {
        return module.IsVideoAvailable();
    }
    void ShowOn(RewardedVideoModuleImplementor& module, const std::string& placement) override {
        module.ShowVideo(placement);
    }
};

}  // namespace Modules::Advertising
