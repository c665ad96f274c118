#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/OfferConfigBase.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// The free ticket (coupon): its result-screen priority, the level from which its reward
// popup may show an interstitial, and the seconds between two result-screen tickets.
class FreeTicketOfferConfig : public OfferConfigBase {
public:
    int ResultScreenPriority() const { return resultScreenPriority; }
    int LevelAfterHasInterstitial() const { return levelAfterHasInterstitial; }
    int GetIntervalBetweenShowingResultCoupon() const { return cooldownResultCoupon; }
    // The current level index is at least LevelAfterHasInterstitial.
    bool HasResultCouponInterstitial() const;

    template <class Reader>
    void ReadFields(Reader& reader) {
        OfferConfigBase::ReadFields(reader);
        reader.Field("ResultScreenPriority", resultScreenPriority);
        reader.Field("LevelAfterHasInterstitial", levelAfterHasInterstitial);
        reader.Field("cooldownResultCoupon", cooldownResultCoupon);
    }

private:
    int resultScreenPriority = 0;
    int levelAfterHasInterstitial = 3;
    int cooldownResultCoupon = 0;
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
