/*
 * Implements the event bus and its scopes. The aggregator owns one set of descriptors; a scope
 * forwards additions and removals to it and also remembers what was added through itself, so that
 * Dispose can remove it all together. The descriptor itself serves as the token handed back to the
 * subscriber. Removal goes by equality, not by pointer, in both sets.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventAggregator.h"

#include <utility>

namespace Modules::General::Ioc {

// The subscriptions made through one scope, removed from the owner together on Dispose. Its lock is
// always taken before the owner's.
class EventAggregator::Scope final : public IEventAggregatorScope {
public:
    explicit Scope(EventAggregator& owner) : eventAggregator(owner) {}

    using ISubscribersCollection::RemoveSubscriber;

    // Counts what this scope remembers, which can include subscriptions since removed directly
    // through the owner.
    int SubscribersCount() const override {
        std::lock_guard guard(lock);
        return static_cast<int>(tokens.size());
    }

    bool RemoveSubscriber(const std::shared_ptr<ISubscriptionToken>& token) override {
        // The owner's lock is taken and released inside this call, before the scope's own. The
        // token is then dropped from the scope even if the owner no longer had it, so no stale
        // entry remains.
        const bool removed = eventAggregator.RemoveSubscriber(token);
        if (auto descriptor = std::dynamic_pointer_cast<ISubscriberDescriptor>(token)) {
            std::lock_guard guard(lock);
            tokens.erase(descriptor);
        }
        return removed;
    }

    void Dispose() override {
        std::lock_guard guard(lock);
        if (tokens.empty()) {
            return;
        }
        // Both locks are held here, scope first. Code that took them in the opposite order could
        // deadlock with this call.
        eventAggregator.RemoveAll(tokens);
        tokens.clear();
    }

protected:
    std::shared_ptr<ISubscriptionToken> AddDescriptor(
        std::shared_ptr<ISubscriberDescriptor> descriptor) override {
        // Passed as a copy, because the scope stores the same descriptor below.
        auto token = eventAggregator.AddDescriptor(descriptor);
        if (token) {
            std::lock_guard guard(lock);
            tokens.insert(std::move(descriptor));
        }
        return token;
    }

    bool RemoveDescriptor(const ISubscriberDescriptor& descriptor) override {
        if (!eventAggregator.RemoveDescriptor(descriptor)) {
            return false;
        }
        std::lock_guard guard(lock);
        auto found = tokens.find(&descriptor);
        if (found != tokens.end()) {
            tokens.erase(found);
        }
        return true;
    }

private:
    DescriptorSet tokens;
    EventAggregator& eventAggregator;
    mutable std::recursive_mutex lock;
};

std::shared_ptr<IEventAggregatorScope> EventAggregator::CreateScope() {
    return std::make_shared<Scope>(*this);
}

int EventAggregator::SubscribersCount() const {
    std::lock_guard guard(lock);
    return static_cast<int>(subscribers.size());
}

bool EventAggregator::RemoveSubscriber(const std::shared_ptr<ISubscriptionToken>& token) {
    // A null token and a token that is not a descriptor both give null here, and so the answer
    // false.
    const auto* descriptor = dynamic_cast<const ISubscriberDescriptor*>(token.get());
    return descriptor != nullptr && RemoveDescriptor(*descriptor);
}

std::vector<std::shared_ptr<ISubscriberDescriptor>> EventAggregator::MatchingSubscribers(
    const EventType& eventType) {
    std::vector<std::shared_ptr<ISubscriberDescriptor>> matching;
    std::lock_guard guard(lock);
    for (const auto& descriptor : subscribers) {
        if (descriptor->HandlesEvent(eventType)) {
            // The copied shared pointers keep each descriptor alive after the lock is released. A
            // subscriber removed in the meantime can still receive the event being published.
            matching.push_back(descriptor);
        }
    }
    return matching;
}

std::shared_ptr<ISubscriptionToken> EventAggregator::AddDescriptor(
    std::shared_ptr<ISubscriberDescriptor> descriptor) {
    std::lock_guard guard(lock);
    // Does nothing when an equal descriptor is already stored. The new one is still returned and
    // works as a token, since removal looks for an equal entry.
    subscribers.insert(descriptor);
    return descriptor;
}

bool EventAggregator::RemoveDescriptor(const ISubscriberDescriptor& descriptor) {
    std::lock_guard guard(lock);
    // The transparent hash and equality allow a search by raw pointer, without making a shared_ptr
    // for a descriptor held by reference.
    auto found = subscribers.find(&descriptor);
    if (found == subscribers.end()) {
        return false;
    }
    subscribers.erase(found);
    return true;
}

// One lock spans the whole loop, so other threads never see a scope half removed. Descriptors
// already gone are skipped.
void EventAggregator::RemoveAll(const DescriptorSet& descriptors) {
    std::lock_guard guard(lock);
    for (const auto& descriptor : descriptors) {
        auto found = subscribers.find(descriptor.get());
        if (found != subscribers.end()) {
            subscribers.erase(found);
        }
    }
}

}  // namespace Modules::General::Ioc
