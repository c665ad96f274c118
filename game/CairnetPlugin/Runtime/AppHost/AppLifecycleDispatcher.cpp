/*
 * Keeps a list of handler descriptors and walks it forwards or backwards, handing each handler to
 * an action. Adds and removes change the list directly while no walk is open and go to two waiting
 * lists while one is, so the indices of a running walk stay valid. BeginEnumerate opens a walk and
 * EndEnumerate closes it and replays the waiting lists; Enumerate puts the two around the walks.
 */
#include "game/CairnetPlugin/Runtime/AppHost/AppLifecycleDispatcher.h"

#include <algorithm>

namespace Modules::Cairnet {

// A negative result puts x first. Layer 2 with order 5 comes before layer 1 with order 0, because
// the order counts only within one layer; there, order 3 comes before order 7.
int AppLifecycleHandlerDescriptorComparer::Compare(const IAppLifecycleHandlerDescriptor& x,
                                                   const IAppLifecycleHandlerDescriptor& y) {
    if (x.Layer() != y.Layer()) {
        return x.Layer() > y.Layer() ? -1 : 1;
    }
    // Comparing instead of subtracting keeps orders at the far ends of the 32-bit range from
    // overflowing.
    if (x.Order() != y.Order()) {
        return x.Order() < y.Order() ? -1 : 1;
    }
    return 0;
}

void AppLifecycleDispatcher::Add(DescriptorPtr descriptor) {
    if (!descriptor) {
        return;
    }
    if (isInProgress) {
        if (!descriptorsToAdd) {
            descriptorsToAdd = std::make_unique<std::vector<DescriptorPtr>>();
        }
        descriptorsToAdd->push_back(std::move(descriptor));
        return;
    }
    AddNow(std::move(descriptor));
}

void AppLifecycleDispatcher::AddNow(DescriptorPtr descriptor) {
    DescriptorPtr existing;
    // The handler's identity decides, not the descriptor's: a second descriptor for a listed
    // handler is dropped, even with another layer or order.
    if (TryGetDescriptor(descriptor->Handler(), existing)) {
        return;
    }
    descriptors.push_back(std::move(descriptor));
    isSorted = false;
}

void AppLifecycleDispatcher::Remove(const DescriptorPtr& descriptor) {
    if (!descriptor) {
        return;
    }
    if (isInProgress) {
        if (!descriptorsToRemove) {
            descriptorsToRemove = std::make_unique<std::vector<DescriptorPtr>>();
        }
        descriptorsToRemove->push_back(descriptor);
        return;
    }
    RemoveNow(descriptor);
}

void AppLifecycleDispatcher::RemoveNow(const DescriptorPtr& descriptor) {
    // Matches the descriptor object itself; another descriptor for the same handler removes
    // nothing.
    const auto found = std::find(descriptors.begin(), descriptors.end(), descriptor);
    if (found != descriptors.end()) {
        descriptors.erase(found);
        isSorted = false;
    }
}

void AppLifecycleDispatcher::Remove(const std::shared_ptr<IAppLifecycleHandler>& handler) {
    DescriptorPtr descriptor;
    // Looks the handler up at once but removes through the descriptor overload, so a running walk
    // defers this removal too.
    if (TryGetDescriptor(handler, descriptor)) {
        Remove(descriptor);
    }
}

bool AppLifecycleDispatcher::Contains(const DescriptorPtr& descriptor) const {
    // Looks at the current list, so during a walk a waiting addition is not found and a waiting
    // removal still is.
    return std::find(descriptors.begin(), descriptors.end(), descriptor) != descriptors.end();
}

bool AppLifecycleDispatcher::Contains(const std::shared_ptr<IAppLifecycleHandler>& handler) const {
    DescriptorPtr descriptor;
    return TryGetDescriptor(handler, descriptor);
}

bool AppLifecycleDispatcher::TryGetDescriptor(const std::shared_ptr<IAppLifecycleHandler>& handler,
                                              DescriptorPtr& descriptor) const {
    for (const auto& candidate : descriptors) {
        if (candidate->Handler() == handler) {
            descriptor = candidate;
            return true;
        }
    }
    descriptor = nullptr;
    return false;
}

void AppLifecycleDispatcher::BeginEnumerate() {
    isInProgress = true;
    // Sorting waits until a walk needs it, so a run of additions costs one sort. The comparison
    // dereferences both descriptors, which Add's null check makes possible.
    if (!isSorted) {
        std::sort(descriptors.begin(), descriptors.end(), [](const DescriptorPtr& x, const DescriptorPtr& y) {
            return AppLifecycleHandlerDescriptorComparer::Compare(*x, *y) < 0;
        });
        isSorted = true;
    }
}

void AppLifecycleDispatcher::EndEnumerate() {
    isInProgress = false;
    // Moving both lists out leaves the members null, so the next walk starts with fresh ones.
    const auto removals = std::move(descriptorsToRemove);
    const auto additions = std::move(descriptorsToAdd);
    if (removals) {
        for (const auto& descriptor : *removals) {
            RemoveNow(descriptor);
        }
    }
    // AddNow checks for duplicates here, after the removals. A handler that swaps its order 0
    // descriptor for one with order 5 during a walk therefore gets in, while one queued twice is
    // listed once.
    if (additions) {
        for (auto& descriptor : *additions) {
            AddNow(descriptor);
        }
    }
}

template <class Walk>
void AppLifecycleDispatcher::Enumerate(const Action& action, Walk walk) {
    // Returns before the walk opens; calling an empty std::function would throw.
    if (!action) {
        return;
    }
    BeginEnumerate();
    try {
        walk();
    } catch (...) {
        EndEnumerate();
        throw;
    }
    EndEnumerate();
}

void AppLifecycleDispatcher::EnumerateForward(const Action& action) {
    Enumerate(action, [&] {
        for (std::size_t i = 0; i < descriptors.size(); ++i) {
            action(*descriptors[i]->Handler());
        }
    });
}

void AppLifecycleDispatcher::EnumerateBackward(const Action& action) {
    Enumerate(action, [&] {
        // The test reads i before lowering it: three descriptors give 2, 1, 0, and an empty list
        // ends at once without using the wrapped index.
        for (std::size_t i = descriptors.size(); i-- > 0;) {
            action(*descriptors[i]->Handler());
        }
    });
}

void AppLifecycleDispatcher::EnumerateBackwardSafely(const Action& action,
                                                     std::vector<std::exception_ptr>& exceptions) {
    Enumerate(action, [&] {
        for (std::size_t i = descriptors.size(); i-- > 0;) {
            try {
                action(*descriptors[i]->Handler());
            } catch (...) {
                exceptions.push_back(std::current_exception());
            }
        }
    });
}

// The descriptor is returned even when the dispatcher already lists the handler and drops it;
// AppLifecycleDispatcher then finds nothing to remove for it.
DescriptorPtr AppLifecycleDispatcherExtensions::Add(IAppLifecycleDispatcher& dispatcher,
                                                    std::shared_ptr<IAppLifecycleHandler> handler,
                                                    AppHostLayer layer, std::int32_t order) {
    auto descriptor = std::make_shared<AppLifecycleHandlerDescriptor>(std::move(handler), layer, order);
    dispatcher.Add(descriptor);
    return descriptor;
}

}  // namespace Modules::Cairnet
