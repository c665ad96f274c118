/*
 * Puts a wait for internet reachability in front of a wrapped operation. SendAsync hands a shared
 * pointer to the waiter to the coroutine Run, which keeps both the waiter and the operation alive
 * until the send ends. The same token goes to the wait and to the send.
 */
#pragma once

#include <memory>
#include <utility>

#include "game/HttpPlugin/Runtime/Abstractions/IHttpPolicy.h"
#include "game/HttpPlugin/Runtime/Policies/TaskExtensions.h"

namespace Http {

// Holds the send back until the device reaches the internet, then sends once.
template <class T>
class InternetReachabilityWaiter : public IHttpPolicy<T>,
                                   public std::enable_shared_from_this<InternetReachabilityWaiter<T>> {
public:
    explicit InternetReachabilityWaiter(std::shared_ptr<IHttpOperation<T>> wrapped)
        : operation(std::move(wrapped)) {}

    engine::Task<std::shared_ptr<T>> SendAsync(engine::CancellationToken cancellationToken) override {
        // Needs a waiter already owned by a shared_ptr; otherwise shared_from_this throws
        // std::bad_weak_ptr.
        return Run(this->shared_from_this(), std::move(cancellationToken));
    }

private:
    static engine::Task<std::shared_ptr<T>> Run(std::shared_ptr<InternetReachabilityWaiter> self,
                                                engine::CancellationToken cancellationToken) {
        // An exception from the wait leaves Run here, and the operation is not sent.
        co_await TaskExtensions::WaitForInternetReachableAsync(cancellationToken);
        co_return co_await self->operation->SendAsync(cancellationToken);
    }

    std::shared_ptr<IHttpOperation<T>> operation;
};

}  // namespace Http
