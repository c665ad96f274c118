/*
 * Gives read-only access to one promoted app's creative: its app and store ids, links, portrait
 * and landscape content, and campaign details. Each value is returned as a string by value, so a
 * caller may keep it after the object is gone. The getters are const, which lets
 * ICrossPromoTracker read them through a const reference.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// One cross-promotion creative.
class ICrossPromoAdData {
public:
    virtual ~ICrossPromoAdData() = default;

    virtual std::string AppId() const = 0;
    virtual std::string AppName() const = 0;
    virtual std::string StoreId() const = 0;
    virtual std::string StoreUrl() const = 0;
    virtual std::string DeepLink() const = 0;
    virtual std::string VideoPortraitUrl() const = 0;
    virtual std::string VideoLandscapeUrl() const = 0;
    virtual std::string CampaignName() const = 0;
    virtual std::string CampainId() const = 0;
    // Text, like ViewthroughLookbackPeriod, so a caller that needs a number has to parse it.
    virtual std::string ClickLookbackPeriod() const = 0;
    virtual std::string ViewthroughLookbackPeriod() const = 0;
    virtual std::string MediaSource() const = 0;
    virtual std::string PortraitContentName() const = 0;
    virtual std::string PromotionId() const = 0;
    virtual std::string PromotionName() const = 0;
    virtual std::string LandscapeContentName() const = 0;
    virtual std::string CurrentAppId() const = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::ICrossPromoAdData, "Modules.General.Abstraction",
                     "ICrossPromoAdData");
