/*
 * The concrete handle that the bus creates: it owns one callback and returns it by reference for
 * comparison with new callbacks and for copying at publication.
 */
#pragma once

#include <utility>

#include "game/Scripts/Game/BusinessLogic/MessageBus/ISubscription.h"

namespace Game::BusinessLogic::MessageBus {

template <class T>
class Subscription final : public ISubscription<T> {
public:
    using Handler = typename ISubscription<T>::Handler;

    explicit Subscription(Handler handler) : actionHandler(std::move(handler)) {}

    const Handler& ActionHandler() const override { return actionHandler; }

private:
    Handler actionHandler;
};

}  // namespace Game::BusinessLogic::MessageBus
