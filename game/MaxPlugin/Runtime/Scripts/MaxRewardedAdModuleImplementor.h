#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/RewardedVideoModuleImplementor.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxModule.h"

namespace Modules::Max {

// Rewarded videos through the mediation SDK. One hide per video, when it closes: Success when the
// reward arrived before, Skip otherwise; the next video loads at the close.
class MaxRewardedAdModuleImplementor : public MaxModule<Advertising::RewardedVideoModuleImplementor> {
public:
    MaxRewardedAdModuleImplementor(General::Abstraction::IAdvertisingService* service,
                                   std::shared_ptr<const ZkMaxSettings> settings,
                                   std::shared_ptr<engine::IMediationSdk> sdk);

    std::string AdUnitId() const override { return settings ? settings->RewardedId : std::string(); }
    bool IsVideoAvailable() const override { return available; }
    void SetIsVideoAvailable(bool value) override { available = value; }
    void ShowVideo(const std::string& placementName) override;
    bool IsWatched() const noexcept { return isWatched; }

protected:
    void StartLoad() override;
    void SetAvailable(bool value) override { available = value; }

private:
    bool available = false;
    bool isWatched = false;
};

}  // namespace Modules::Max
