#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/async/MainThreadQueue.h"

namespace engine {

// Receives progress reports from an operation.
template <class T>
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void Report(T value) = 0;
};

// A progress sink whose handler runs on the main thread through the post queue, whichever thread
// reports (so a report never runs inside the operation that made it). The handler must stay valid
// until the last report has run; copies of the handler are shared by the posted calls.
template <class T>
class Progress final : public IProgress<T> {
public:
    explicit Progress(std::function<void(T)> handler)
        : _handler(std::make_shared<std::function<void(T)>>(std::move(handler))) {}

    void Report(T value) override {
        MainThreadQueue::Post([handler = _handler, value = std::move(value)]() mutable {
            if (*handler) {
                (*handler)(std::move(value));
            }
        });
    }

private:
    std::shared_ptr<std::function<void(T)>> _handler;
};

}  // namespace engine
