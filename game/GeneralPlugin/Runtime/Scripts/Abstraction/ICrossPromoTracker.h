/*
 * Reports impressions, store clicks and ad shows of a cross-promotion creative, and signals when
 * conversion data has come in.
 */
#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

class ICrossPromoAdData;

// Cross-promotion attribution; nothing implements it here.
class ICrossPromoTracker {
public:
    virtual ~ICrossPromoTracker() = default;

    virtual std::string CampaignName() const = 0;
    virtual void Initialize() = 0;
    // The creative is a reference to an abstract type, so an implementation that works on after
    // the call has to copy the strings it needs.
    virtual void TrackImpression(const ICrossPromoAdData& data, const std::string& placement,
                                 const std::string& version) = 0;
    virtual void TrackClickAndOpenStore(const ICrossPromoAdData& data, const std::string& placement,
                                        const std::string& version) = 0;
    virtual void TrackAdShow(const std::string& eventName, const std::string& status,
                             const ICrossPromoAdData& data, const std::string& isWatched) = 0;
    // Carries no data; CampaignName is the one getter a listener can call here.
    virtual engine::Event<>& OnConversionDataReceived() = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::ICrossPromoTracker, "Modules.General.Abstraction",
                     "ICrossPromoTracker");
