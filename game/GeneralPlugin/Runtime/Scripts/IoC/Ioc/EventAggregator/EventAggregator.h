#pragma once

#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEventAggregator.h"

namespace Modules::General::Ioc {

// The SDK's event bus: a set of subscriptions (equal ones stored once) guarded by one re-entrant
// lock; publishing copies the matching ones under the lock and calls them after releasing it, so
// changes made by a handler take effect from the next publication. Safe from any thread.
class EventAggregator : public IEventAggregator {
public:
    EventAggregator() = default;
    EventAggregator(const EventAggregator&) = delete;
    EventAggregator& operator=(const EventAggregator&) = delete;

    using ISubscribersCollection::RemoveSubscriber;

    // A scope over this aggregator; it must not outlive it.
    std::shared_ptr<IEventAggregatorScope> CreateScope() override;
    int SubscribersCount() const override;
    bool RemoveSubscriber(const std::shared_ptr<ISubscriptionToken>& token) override;

protected:
    std::vector<std::shared_ptr<ISubscriberDescriptor>> MatchingSubscribers(
        const EventType& eventType) override;
    std::shared_ptr<ISubscriptionToken> AddDescriptor(
        std::shared_ptr<ISubscriberDescriptor> descriptor) override;
    bool RemoveDescriptor(const ISubscriberDescriptor& descriptor) override;

private:
    class Scope;
    struct DescriptorHash {
        using is_transparent = void;
        std::size_t operator()(const std::shared_ptr<ISubscriberDescriptor>& d) const { return d->Hash(); }
        std::size_t operator()(const ISubscriberDescriptor* d) const { return d->Hash(); }
    };
    struct DescriptorEqual {
        using is_transparent = void;
        static const ISubscriberDescriptor* Get(const std::shared_ptr<ISubscriberDescriptor>& d) {
            return d.get();
        }
        static const ISubscriberDescriptor* Get(const ISubscriberDescriptor* d) { return d; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Get(a)->Equals(*Get(b));
        }
    };
    using DescriptorSet =
        std::unordered_set<std::shared_ptr<ISubscriberDescriptor>, DescriptorHash, DescriptorEqual>;

    // Removes every descriptor equal to one of `descriptors`, in one pass under the lock.
    void RemoveAll(const DescriptorSet& descriptors);

    DescriptorSet subscribers;
    mutable std::recursive_mutex lock;
};

}  // namespace Modules::General::Ioc
