#pragma once

#include <deque>
#include <functional>
#include <type_traits>

#include "engine/async/Task.h"

namespace Modules::Cairnet {

// Configuration steps run against one configuration object in the order queued, each once: a step
// is taken off the queue before it runs, so a step that fails ends Process and the ones behind it
// wait for the next Process.
template <class T>
class ConfigurationQueue {
public:
    using Step = std::function<engine::Task<>(T&)>;

    // A function returning a task, or an action (queued as a step that completes at once).
    template <class F>
    void Add(F step) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, T&>>) {
            queue.push_back([action = std::move(step)](T& config) mutable {
                action(config);
                return engine::Task<>::CompletedTask();
            });
        } else {
            queue.push_back(Step(std::move(step)));
        }
    }
    int Count() const { return static_cast<int>(queue.size()); }

    engine::Task<> Process(T& config) {
        while (!queue.empty()) {
            Step step = std::move(queue.front());
            queue.pop_front();
            co_await step(config);
        }
    }

private:
    std::deque<Step> queue;
};

}  // namespace Modules::Cairnet
