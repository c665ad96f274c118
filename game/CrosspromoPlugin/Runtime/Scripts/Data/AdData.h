/*
 * Defines the ad data that the promotions reader fills and the ad sources consume. Consumers see
 * read-only contracts, while PromotionAdData implements their shared part once over a
 * PromotionFields and adds the priority. The two final classes choose the contract, and the
 * interstitial one adds its own creatives. The reader writes the public members of the concrete
 * class and then hands it on as a contract, which offers getters only.
 */
#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ICrossPromoAdData.h"

namespace Modules::CrossPromo {

// A promotion's place in its waterfall: the lowest priority comes first.
class IPrioritizedAdData {
public:
    virtual ~IPrioritizedAdData() = default;
    // The ad contracts do not derive from this class, so sorting reaches it by dynamic_cast from a
    // contract pointer and gets null for data without a priority.
    virtual int Priority() const = 0;
};

// What the interstitial source and its view read beyond the shared ad data.
class IInterstitialAdData : public virtual General::Abstraction::ICrossPromoAdData {
public:
    // Comes from the text of the video creative, so it is empty for a promotion without a video.
    virtual std::string AppDescription() const = 0;
    virtual std::string BannerPortraitUrl() const = 0;
    virtual std::string BannerLandscapeUrl() const = 0;
    virtual std::string PlayableAdPortraitUrl() const = 0;
    virtual std::string PlayableAdLandscapeUrl() const = 0;
};

// Adds no members, but as a type of its own it keeps in-game videos apart from interstitials in
// templates such as AdSourceConfiguration.
class IInGameVideoAdData : public virtual General::Abstraction::ICrossPromoAdData {};

// The members every promotion carries into its ad data, as the promotions document gives them.
struct PromotionFields {
    std::string appId;
    std::string appName;
    std::string storeId;
    std::string storeUrl;
    std::string deepLink;
    // The video addresses and the two content names are not members of the promotion itself; the
    // reader copies them from the chosen video creative.
    std::string videoPortraitUrl;
    std::string videoLandscapeUrl;
    // A promotion without a priority keeps 0 and so comes before those with 1 or more.
    int priority = 0;
    std::string campaignName;
    std::string campainId;
    std::string promotionId;
    std::string promotionName;
    // Both lookback periods are kept as text, and a bare JSON number in their place is a format
    // error.
    std::string clickLookbackPeriod;
    std::string viewthroughLookbackPeriod;
    std::string mediaSource;
    std::string portraitContentName;
    std::string landscapeContentName;
    std::string currentAppId;
};

// The shared ad data over PromotionFields.
template <class Contract>
class PromotionAdData : public Contract, public IPrioritizedAdData {
public:
    std::string AppId() const override { return fields.appId; }
    std::string AppName() const override { return fields.appName; }
    std::string StoreId() const override { return fields.storeId; }
    std::string StoreUrl() const override { return fields.storeUrl; }
    std::string DeepLink() const override { return fields.deepLink; }
    std::string VideoPortraitUrl() const override { return fields.videoPortraitUrl; }
    std::string VideoLandscapeUrl() const override { return fields.videoLandscapeUrl; }
    std::string CampaignName() const override { return fields.campaignName; }
    std::string CampainId() const override { return fields.campainId; }
    std::string ClickLookbackPeriod() const override { return fields.clickLookbackPeriod; }
    std::string ViewthroughLookbackPeriod() const override { return fields.viewthroughLookbackPeriod; }
    std::string MediaSource() const override { return fields.mediaSource; }
    std::string PortraitContentName() const override { return fields.portraitContentName; }
    std::string PromotionId() const override { return fields.promotionId; }
    std::string PromotionName() const override { return fields.promotionName; }
    std::string LandscapeContentName() const override { return fields.landscapeContentName; }
    std::string CurrentAppId() const override { return fields.currentAppId; }
    int Priority() const override { return fields.priority; }

    // Open for the reader to fill. The priority must be final before the first queue is created,
    // because the items are sorted only once.
    PromotionFields fields;
};

// The shared template leaves the five interstitial getters pure virtual; they are implemented here
// over members of their own.
class InterstitialAdData final : public PromotionAdData<IInterstitialAdData> {
public:
    std::string AppDescription() const override { return appDescription; }
    std::string BannerPortraitUrl() const override { return bannerPortraitUrl; }
    std::string BannerLandscapeUrl() const override { return bannerLandscapeUrl; }
    std::string PlayableAdPortraitUrl() const override { return playableAdPortraitUrl; }
    std::string PlayableAdLandscapeUrl() const override { return playableAdLandscapeUrl; }

    std::string appDescription;
    std::string bannerPortraitUrl;
    std::string bannerLandscapeUrl;
    std::string playableAdPortraitUrl;
    std::string playableAdLandscapeUrl;
};

class InGameVideoAdData final : public PromotionAdData<IInGameVideoAdData> {};

}  // namespace Modules::CrossPromo
