#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessageBus.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/Subscription.h"

namespace Game::BusinessLogic::MessageBus {

// Publish/subscribe keyed by the message's type alone. Subscribing an equal callback (same method
// on the same object) twice to one type gives nothing the second time. A publication walks a copy
// of the handler list, so handlers added or removed meanwhile take effect from the next one.
// Every handler of a publication is called even when one fails; the first failure is raised
// afterwards, so a failing window never keeps the save manager from hearing a change.
// Main thread only.
class MessageBus final : public IMessageBus {
public:
    template <class T>
    using Handler = typename ISubscription<T>::Handler;

    template <class T>
    void Publish(const std::shared_ptr<T>& message) {
        if (!message) {
            throw engine::ArgumentNullException("message");
        }
        const auto found = observers.find(std::type_index(typeid(T)));
        if (found == observers.end() || found->second.empty()) {
            return;
        }
        std::vector<Handler<T>> handlers;
        handlers.reserve(found->second.size());
        for (const auto& subscription : found->second) {
            handlers.push_back(static_cast<const ISubscription<T>&>(*subscription).ActionHandler());
        }
        std::exception_ptr first;
        for (const auto& handler : handlers) {
            if (handler.IsEmpty()) {
                continue;
            }
            try {
                handler(message);
            } catch (...) {
                if (!first) {
                    first = std::current_exception();
                }
            }
        }
        if (first) {
            std::rethrow_exception(first);
        }
    }

    // nullptr when an equal callback is subscribed to T already.
    template <class T>
    std::shared_ptr<ISubscription<T>> Subscribe(Handler<T> callback) {
        auto& list = observers[std::type_index(typeid(T))];
        for (const auto& subscription : list) {
            if (static_cast<const ISubscription<T>&>(*subscription).ActionHandler() == callback) {
                return nullptr;
            }
        }
        auto subscription = std::make_shared<Subscription<T>>(std::move(callback));
        list.push_back(subscription);
        return subscription;
    }

    // Removes that very handle; false for nothing or a handle the bus does not hold.
    template <class T>
    bool UnSubscribe(const std::shared_ptr<ISubscription<T>>& subscription) {
        if (!subscription) {
            return false;
        }
        const auto found = observers.find(std::type_index(typeid(T)));
        if (found == observers.end()) {
            return false;
        }
        auto& list = found->second;
        const auto at = std::find(list.begin(), list.end(), subscription);
        if (at == list.end()) {
            return false;
        }
        list.erase(at);
        if (list.empty()) {
            observers.erase(found);
        }
        return true;
    }

    void ClearAllSubscriptions() override { observers.clear(); }

    // The number of message types that have subscribers (a test seam).
    std::size_t TypeCount() const { return observers.size(); }

private:
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<ISubscriptionBase>>> observers;
};

}  // namespace Game::BusinessLogic::MessageBus
