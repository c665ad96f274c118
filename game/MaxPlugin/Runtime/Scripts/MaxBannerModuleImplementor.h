/*
 * Gives the banner format its ad unit, position and size on top of the load cycle in MaxModule.
 * Settings may be null; the id is then empty and the position is bottom centre. The available flag
 * has two writers: SetAvailable, which MaxModule calls when a load succeeds, and
 * SetIsBannerAvailable, the override for the advertising side.
 */
#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/BannerModuleImplementor.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxModule.h"

namespace Modules::Max {

// The banner through the mediation SDK: created (invisible) at the configured anchor when it loads,
// visible only between ShowBanner and HideBanner.
class MaxBannerModuleImplementor : public MaxModule<Advertising::BannerModuleImplementor> {
public:
    MaxBannerModuleImplementor(General::Abstraction::IAdvertisingService* service,
                               std::shared_ptr<const ZkMaxSettings> settings,
                               std::shared_ptr<engine::IMediationSdk> sdk);

    std::string AdUnitId() const override { return settings ? settings->BannerId : std::string(); }
    engine::BannerPosition BannerPosition() const {
        return settings ? settings->BannerPosition : engine::BannerPosition::BottomCenter;
    }
    int BannerWidth() const;
    // Needs a non-null sdk, which tells a tablet from a phone.
    int BannerHeight() const { return sdk->IsTablet() ? 90 : 50; }

    bool IsBannerAvailable() const override { return available; }
    void SetIsBannerAvailable(bool value) override { available = value; }
    void ShowBanner(const std::string& placementName) override;
    void HideBanner() override;

protected:
    void StartLoad() override;
    void SetAvailable(bool value) override { available = value; }

private:
    bool available = false;
};

}  // namespace Modules::Max
