#pragma once

#include <memory>

#include "engine/base/Delegate.h"

namespace Game::BusinessLogic::MessageBus {

// The untyped side of a subscription, so the bus can keep subscriptions of every type in one map.
class ISubscriptionBase {
public:
    virtual ~ISubscriptionBase() = default;
};

// The handle of one subscription to messages of type T.
template <class T>
class ISubscription : public ISubscriptionBase {
public:
    using Handler = engine::Delegate<void(const std::shared_ptr<T>&)>;

    virtual const Handler& ActionHandler() const = 0;
};

}  // namespace Game::BusinessLogic::MessageBus
