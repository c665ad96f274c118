#pragma once

#include <string>

#include "game/AdvertisingPlugin/Runtime/Scripts/Controllers/AdvertisingController.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/BannerModuleImplementor.h"

namespace Modules::Advertising {

// The banner: shown by the first service with a banner; its callbacks end at the show.
class BannerController : public AdvertisingController<BannerModuleImplementor> {
public:
    using AdvertisingController::AdvertisingController;

    bool IsBannerAvailable(const std::string& placementName, const Info** serviceInfo = nullptr) const;
    void ShowBanner(const std::string& adShowingPlacement, ResultCallback callback);
    void HideBanner(ResultCallback callback);

protected:
    AdModule Module() const override { return AdModule::Banner; }
    void AdvertisingService_OnAdShow(Service* service, AdModule module, Result result, int delay,
                                     const std::string& errorDescription,
                                     const std::string& adIdentifier) override;

private:
    // An index, since the list may grow while a banner shows; -1 when none is active.
    int activeBannerServiceInfo = -1;
};

}  // namespace Modules::Advertising
