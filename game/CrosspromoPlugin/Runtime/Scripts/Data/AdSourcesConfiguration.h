#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/CrosspromoPlugin/Runtime/Scripts/AdSources/AdImpressionWaterfall.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoTypes.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Data/AdData.h"

namespace Modules::CrossPromo {

// The promotions of one source; its queue is sorted (stably, lowest priority first) at the first ask.
template <class T>
class AdSourceConfiguration {
public:
    using Item = std::shared_ptr<T>;

    explicit AdSourceConfiguration(std::vector<Item> adData) : items(std::move(adData)) {}

    std::shared_ptr<IAdImpressionQueue<T>> CreateAdImpressionQueue() {
        if (!isSorted) {
            // Items without a priority compare equal to every other.
            std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
                const auto* x = dynamic_cast<const IPrioritizedAdData*>(a.get());
                const auto* y = dynamic_cast<const IPrioritizedAdData*>(b.get());
                return x != nullptr && y != nullptr && PrioritizedAdDataComparer::Compare(*x, *y) < 0;
            });
            isSorted = true;
        }
        return std::make_shared<AdImpressionWaterfall<T>>(items);
    }

private:
    std::vector<Item> items;
    bool isSorted = false;
};

using InterstitialAdSourceConfiguration = AdSourceConfiguration<IInterstitialAdData>;
using InGameVideoAdSourceConfiguration = AdSourceConfiguration<IInGameVideoAdData>;

// What a promotions configuration tells the sources: the kinds it has data for and their queues.
class IAdSourcesConfigurationContext {
public:
    virtual ~IAdSourcesConfigurationContext() = default;
    virtual const std::vector<AdType>& AffectedAdTypes() const = 0;
    virtual InterstitialAdSourceConfiguration* Interstitial() const = 0;
    virtual InGameVideoAdSourceConfiguration* InGameVideo() const = 0;
};

// The promotions document read into the two sources' ad data. Never throws: any error (malformed
// JSON, an empty document or entry, a promotion without "Arts") is logged and leaves no affected type.
class AdSourcesConfiguration final : public IAdSourcesConfigurationContext {
public:
    explicit AdSourcesConfiguration(const std::string& json);

    const std::vector<AdType>& AffectedAdTypes() const override { return affectedAdTypes; }
    InterstitialAdSourceConfiguration* Interstitial() const override { return interstitial.get(); }
    InGameVideoAdSourceConfiguration* InGameVideo() const override { return inGameVideo.get(); }

private:
    std::vector<AdType> affectedAdTypes;
    std::shared_ptr<InterstitialAdSourceConfiguration> interstitial;
    std::shared_ptr<InGameVideoAdSourceConfiguration> inGameVideo;
};

}  // namespace Modules::CrossPromo
