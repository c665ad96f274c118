#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "game/CairnetPlugin/Runtime/AppHost/AppHostLayer.h"
#include "game/CairnetPlugin/Runtime/AppHost/IAppLifecycleHandler.h"

namespace Modules::Cairnet {

class IAppLifecycleHandlerDescriptor {
public:
    virtual ~IAppLifecycleHandlerDescriptor() = default;
    virtual const std::shared_ptr<IAppLifecycleHandler>& Handler() const = 0;
    virtual AppHostLayer Layer() const = 0;
    virtual std::int32_t Order() const = 0;
};

class AppLifecycleHandlerDescriptor final : public IAppLifecycleHandlerDescriptor {
public:
    AppLifecycleHandlerDescriptor(std::shared_ptr<IAppLifecycleHandler> describedHandler,
                                  AppHostLayer handlerLayer, std::int32_t handlerOrder)
        : handler(std::move(describedHandler)), layer(handlerLayer), order(handlerOrder) {}

    const std::shared_ptr<IAppLifecycleHandler>& Handler() const override { return handler; }
    AppHostLayer Layer() const override { return layer; }
    std::int32_t Order() const override { return order; }

private:
    std::shared_ptr<IAppLifecycleHandler> handler;
    AppHostLayer layer;
    std::int32_t order;
};

using DescriptorPtr = std::shared_ptr<IAppLifecycleHandlerDescriptor>;

// Walk order: the higher layer first, then the lower order; equal pairs have no defined order.
class AppLifecycleHandlerDescriptorComparer {
public:
    static int Compare(const IAppLifecycleHandlerDescriptor& x, const IAppLifecycleHandlerDescriptor& y);
};

class IAppLifecycleDispatcher {
public:
    virtual ~IAppLifecycleDispatcher() = default;
    virtual int Count() const = 0;
    virtual void Add(DescriptorPtr descriptor) = 0;
    virtual void Remove(const DescriptorPtr& descriptor) = 0;
    virtual void Remove(const std::shared_ptr<IAppLifecycleHandler>& handler) = 0;
    virtual bool Contains(const DescriptorPtr& descriptor) const = 0;
    virtual bool Contains(const std::shared_ptr<IAppLifecycleHandler>& handler) const = 0;
    virtual bool TryGetDescriptor(const std::shared_ptr<IAppLifecycleHandler>& handler,
                                  DescriptorPtr& descriptor) const = 0;
};

// The lifecycle handlers of a host, each once, walked in layer and order. Changes made during a walk
// (also by the handlers themselves) wait until the walk ends: removals first, then additions. A walk
// that a handler's exception ends still applies them and is over (the exception then reaches the
// caller), so one failing handler does not leave every later change deferred. Main thread only.
class AppLifecycleDispatcher final : public IAppLifecycleDispatcher {
public:
    using Action = std::function<void(IAppLifecycleHandler&)>;

    int Count() const override { return static_cast<int>(descriptors.size()); }
    void Add(DescriptorPtr descriptor) override;
    void Remove(const DescriptorPtr& descriptor) override;
    void Remove(const std::shared_ptr<IAppLifecycleHandler>& handler) override;
    bool Contains(const DescriptorPtr& descriptor) const override;
    bool Contains(const std::shared_ptr<IAppLifecycleHandler>& handler) const override;
    bool TryGetDescriptor(const std::shared_ptr<IAppLifecycleHandler>& handler,
                          DescriptorPtr& descriptor) const override;

    bool IsInProgress() const { return isInProgress; }

    void EnumerateForward(const Action& action);
    void EnumerateBackward(const Action& action);
    // Every handler is called; each exception is appended to `exceptions` and the walk goes on.
    void EnumerateBackwardSafely(const Action& action, std::vector<std::exception_ptr>& exceptions);

    // The opening and closing steps of a walk on their own.
    void BeginEnumerate();
    void EndEnumerate();

private:
    template <class Walk>
    void Enumerate(const Action& action, Walk walk);
    void AddNow(DescriptorPtr descriptor);
    void RemoveNow(const DescriptorPtr& descriptor);

    std::vector<DescriptorPtr> descriptors;
    std::unique_ptr<std::vector<DescriptorPtr>> descriptorsToAdd;
    std::unique_ptr<std::vector<DescriptorPtr>> descriptorsToRemove;
    bool isSorted = true;
    bool isInProgress = false;
};

// Registration shortcuts: each makes a descriptor, adds it and returns it.
class AppLifecycleDispatcherExtensions {
public:
    static DescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                             std::shared_ptr<IAppLifecycleHandler> handler,
                             AppHostLayer layer = AppHostLayer::Application, std::int32_t order = 0);
    static DescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                             std::shared_ptr<IAppLifecycleHandler> handler, std::int32_t order) {
        return Add(dispatcher, std::move(handler), AppHostLayer::Application, order);
    }
};

}  // namespace Modules::Cairnet
