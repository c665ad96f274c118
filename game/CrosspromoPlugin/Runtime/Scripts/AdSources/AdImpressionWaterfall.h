#pragma once

#include <memory>
#include <vector>

#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoUtils.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Data/AdData.h"

namespace Modules::CrossPromo {

// The promotions of one source in waterfall order.
template <class T>
class IAdImpressionQueue {
public:
    using Item = std::shared_ptr<T>;
    using Items = std::shared_ptr<const std::vector<Item>>;
    virtual ~IAdImpressionQueue() = default;
    virtual int Count() const = 0;
    virtual Items Queue() const = 0;
    virtual Item GetNextItem() = 0;
    virtual void RefreshQueue(const IAdImpressionQueue<T>& items) = 0;
};

// Compares two promotions by priority alone; sorting with it puts the lowest first.
struct PrioritizedAdDataComparer {
    static int Compare(const IPrioritizedAdData& x, const IPrioritizedAdData& y) {
        return x.Priority() > y.Priority() ? 1 : (x.Priority() < y.Priority() ? -1 : 0);
    }
};

// A ring over the promotions: each pick moves on from the last one handed out, wrapping to the top,
// and skips promotions of games installed on the device (asked again at every pick).
template <class T>
class AdImpressionWaterfall final : public IAdImpressionQueue<T> {
public:
    using typename IAdImpressionQueue<T>::Item;
    using typename IAdImpressionQueue<T>::Items;

    AdImpressionWaterfall() = default;
    explicit AdImpressionWaterfall(std::vector<Item> items)
        : queue(std::make_shared<const std::vector<Item>>(std::move(items))) {}

    int Count() const override { return queue ? static_cast<int>(queue->size()) : 0; }
    Items Queue() const override { return queue; }
    int CurrentIndex() const noexcept { return currentIndex; }

    Item GetNextItem() override {
        const int count = Count();
        if (count == 0) {
            return nullptr;
        }
        for (int attempt = 0; attempt < count; ++attempt) {
            currentIndex = (currentIndex + 1) % count;
            const Item& item = (*queue)[static_cast<std::size_t>(currentIndex)];
            if (!item) {
                continue;
            }
            const auto appId = item->AppId();
            if (appId.empty() || !CrossPromoUtils::IsApplicationInstalled(appId)) {
                return item;
            }
        }
        currentIndex = -1;
        return nullptr;
    }

    // Takes the other queue's promotions and keeps the position modulo the new count (-1 stays -1).
    void RefreshQueue(const IAdImpressionQueue<T>& items) override {
        queue = items.Queue();
        const int count = Count();
        if (count != 0) {
            currentIndex %= count;
        }
    }

private:
    Items queue;
    int currentIndex = -1;
};

}  // namespace Modules::CrossPromo
