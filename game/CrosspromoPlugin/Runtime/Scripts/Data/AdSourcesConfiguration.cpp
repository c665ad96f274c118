/*
 * Turns the promotions JSON into one list of ad data for each ad source. Convert walks an array of
 * promotions and applies a rule to each entry; the rule has ReadPromotion fill the common fields
 * and collect the creatives, then picks the creatives it needs or returns null to drop the
 * promotion. Format errors are thrown from any depth and caught only in the constructor, so a
 * single malformed entry discards both lists. A promotion that merely lacks suitable creatives
 * costs only itself.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/Data/AdSourcesConfiguration.h"

#include <optional>
#include <stdexcept>

#include "engine/base/Json.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceUtils.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoDebug.h"

namespace Modules::CrossPromo {

namespace {

const engine::Json* Member(const engine::Json& object, const char* name) {
    return AbTest::AbTestServiceUtils::FindMember(object, name);
}

// A text member; missing or null is empty, anything else is a format error.
std::string Text(const engine::Json& object, const char* name) {
    const engine::Json* value = Member(object, name);
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (!value->is_string()) {
        throw std::runtime_error(std::string("'") + name + "' is not a text");
    }
    return value->get<std::string>();
}

// Missing or null counts as 0. A number that is not held as an integer is an error and is not
// rounded.
int Integer(const engine::Json& object, const char* name) {
    const engine::Json* value = Member(object, name);
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    if (!value->is_number_integer()) {
        throw std::runtime_error(std::string("'") + name + "' is not a whole number");
    }
    return value->get<int>();
}

// One creative of a promotion. Its contentType decides which rule uses it and which ad data
// members its addresses end up in.
struct Art {
    std::string contentType;
    std::string landscapeContentName;
    std::string landscapeUrl;
    std::string portraitContentName;
    std::string portraitUrl;
    std::string text;
};

// A creative that is not an object fails the whole document, but one without "ContentType" is read
// with an empty type and then matches no kind.
Art ReadArt(const engine::Json& value) {
    if (!value.is_object()) {
        throw std::runtime_error("an empty entry in 'Arts'");
    }
    // The values follow the declaration order of Art. All six are strings, so a swapped pair would
    // still compile and mix up the creatives.
    return Art{Text(value, "ContentType"),  Text(value, "LandscapeContentName"),
               Text(value, "LandscapeUrl"), Text(value, "PortraitContentName"),
               Text(value, "PortraitUrl"),  Text(value, "Text")};
}

// The promotion's members and its creatives; a promotion without "Arts" is an error.
std::vector<Art> ReadPromotion(const engine::Json& value, PromotionFields& fields) {
    if (!value.is_object()) {
        throw std::runtime_error("an empty promotion entry");
    }
    // Written straight into the caller's object before "Arts" is checked. If a later step throws,
    // the half-filled object is a local of the rule and goes away with it.
    fields.appId = Text(value, "AppBundleId");
    fields.appName = Text(value, "AppName");
    fields.deepLink = Text(value, "AppDeepLink");
    fields.storeId = Text(value, "StoreId");
    fields.storeUrl = Text(value, "AppStoreUrl");
    fields.priority = Integer(value, "Priority");
    fields.campainId = Text(value, "CampainId");
    fields.campaignName = Text(value, "CampaignName");
    fields.promotionId = Text(value, "PromotionId");
    fields.promotionName = Text(value, "PromotionName");
    fields.clickLookbackPeriod = Text(value, "AfClickLookback");
    fields.viewthroughLookbackPeriod = Text(value, "AfViewthroughLookback");
    fields.mediaSource = Text(value, "MediaSource");
    fields.currentAppId = Text(value, "CurrentAppId");
    const engine::Json* arts = Member(value, "Arts");
    // Only a missing or null "Arts" is an error. An empty array passes and yields no creatives,
    // which makes both rules drop this promotion and keep the others.
    if (arts == nullptr || arts->is_null()) {
        throw std::runtime_error("a promotion without 'Arts'");
    }
    if (!arts->is_array()) {
        throw std::runtime_error("'Arts' is not an array");
    }
    std::vector<Art> read;
    for (const auto& art : *arts) {
        read.push_back(ReadArt(art));
    }
    return read;
}

// The result points into the given vector and is valid only while that vector lives unchanged.
const Art* FirstOf(const std::vector<Art>& arts, const char* contentType) {
    for (const auto& art : arts) {
        if (art.contentType == contentType) {
            return &art;
        }
    }
    return nullptr;
}

// Image, video and playable page: the first of each kind (exact type text); none of them, nothing.
std::shared_ptr<IInterstitialAdData> InterstitialRule(const engine::Json& promotion) {
    // Created before the creatives are judged, because ReadPromotion needs its fields to write
    // into; returning null simply discards it.
    auto data = std::make_shared<InterstitialAdData>();
    const auto arts = ReadPromotion(promotion, data->fields);
    const Art* image = FirstOf(arts, "IMAGE");
    const Art* video = FirstOf(arts, "VIDEO");
    const Art* playable = FirstOf(arts, "PLAYABLE");
    // One kind is enough. With the creatives IMAGE a, VIDEO b, IMAGE c, the data gets its banners
    // from a and its video from b, and c is ignored.
    if (image == nullptr && video == nullptr && playable == nullptr) {
        return nullptr;
    }
    // The description and the content names come from the video alone, so they stay empty in a
    // promotion that has only an image or a playable page.
    if (video != nullptr) {
        data->appDescription = video->text;
        data->fields.videoPortraitUrl = video->portraitUrl;
        data->fields.videoLandscapeUrl = video->landscapeUrl;
        data->fields.portraitContentName = video->portraitContentName;
        data->fields.landscapeContentName = video->landscapeContentName;
    }
    if (image != nullptr) {
        data->bannerPortraitUrl = image->portraitUrl;
        data->bannerLandscapeUrl = image->landscapeUrl;
    }
    if (playable != nullptr) {
        data->playableAdPortraitUrl = playable->portraitUrl;
        data->playableAdLandscapeUrl = playable->landscapeUrl;
    }
    return data;
}

// Only the first creative counts, and only when it is a video.
std::shared_ptr<IInGameVideoAdData> InGameVideoRule(const engine::Json& promotion) {
    auto data = std::make_shared<InGameVideoAdData>();
    const auto arts = ReadPromotion(promotion, data->fields);
    // A promotion listing IMAGE before VIDEO is dropped here, although InterstitialRule would use
    // both. The test for empty must come first, since front() of an empty vector is undefined.
    if (arts.empty() || arts.front().contentType != "VIDEO") {
        return nullptr;
    }
    const Art& video = arts.front();
    data->fields.videoPortraitUrl = video.portraitUrl;
    data->fields.videoLandscapeUrl = video.landscapeUrl;
    data->fields.portraitContentName = video.portraitContentName;
    data->fields.landscapeContentName = video.landscapeContentName;
    return data;
}

// The caller names T, since it cannot be deduced from the arguments. The order of the document is
// kept, and the later stable sort relies on it to place promotions of equal priority.
template <class T, class Rule>
std::vector<std::shared_ptr<T>> Convert(const engine::Json& document, const char* member, Rule rule) {
    std::vector<std::shared_ptr<T>> converted;
    const engine::Json* promotions = Member(document, member);
    // A missing or null member means no promotions of this kind and is not an error, so a document
    // may carry just one of the two.
    if (promotions == nullptr || promotions->is_null()) {
        return converted;
    }
    if (!promotions->is_array()) {
        throw std::runtime_error(std::string("'") + member + "' is not an array");
    }
    for (const auto& promotion : *promotions) {
        // Null is the rule's way to leave out a promotion without failing the document.
        if (auto data = rule(promotion)) {
            converted.push_back(std::move(data));
        }
    }
    return converted;
}

}  // namespace

AdSourcesConfiguration::AdSourcesConfiguration(const std::string& json) {
    try {
        const auto document = engine::Json::parse(json);
        if (!document.is_object()) {
            throw std::runtime_error("the document is not an object");
        }
        // Both lists are read before any member is set, so a format error in the second also keeps
        // the first from being published.
        auto interstitials = Convert<IInterstitialAdData>(document, "xPromo_Inter", InterstitialRule);
        auto inGameVideos = Convert<IInGameVideoAdData>(document, "xPromo_Window", InGameVideoRule);
        if (!interstitials.empty()) {
            // The source configuration and its entry in affectedAdTypes are set together: a type
            // is listed exactly when its pointer is not null.
            interstitial = std::make_shared<InterstitialAdSourceConfiguration>(std::move(interstitials));
            affectedAdTypes.push_back(AdType::Interstitial);
        }
        if (!inGameVideos.empty()) {
            inGameVideo = std::make_shared<InGameVideoAdSourceConfiguration>(std::move(inGameVideos));
            affectedAdTypes.push_back(AdType::InGameVideo);
        }
    } catch (const std::exception& error) {
        CrossPromoDebug::Log(std::string("Failed to read the promotions configuration: ") + error.what());
        // Returns to the state that a valid document without promotions gives, in case something
        // failed after one kind had been set.
        affectedAdTypes.clear();
        interstitial.reset();
        inGameVideo.reset();
    }
}

}  // namespace Modules::CrossPromo
