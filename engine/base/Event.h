#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"

namespace engine {

namespace detail {

// Copy-on-write handler list shared by both event kinds. An invocation walks the snapshot it started
// with, so handlers added during it run from the next invocation on and handlers removed during it
// still run this time; an exception from a handler leaves Invoke and skips the later handlers.
template <class... Args>
class HandlerList {
public:
    using Handler = Delegate<void(Args...)>;
    using List = std::vector<Handler>;

    static std::shared_ptr<List> Added(const std::shared_ptr<List>& current, Handler handler) {
        auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
        next->push_back(std::move(handler));
        return next;
    }

    // The list without its last handler equal to `handler`, or nullptr when none matched.
    static std::shared_ptr<List> Removed(const std::shared_ptr<List>& current, const Handler& handler) {
        if (!current) {
            return nullptr;
        }
        auto found = std::find(current->rbegin(), current->rend(), handler);
        if (found == current->rend()) {
            return nullptr;
        }
        auto next = std::make_shared<List>();
        next->reserve(current->size() - 1);
        auto skip = std::prev(found.base());
        for (auto it = current->begin(); it != current->end(); ++it) {
            if (it != skip) {
                next->push_back(*it);
            }
        }
        return next;
    }

    static void Invoke(const std::shared_ptr<List>& snapshot, Args... args) {
        if (!snapshot) {
            return;
        }
        for (const auto& handler : *snapshot) {
            handler(args...);
        }
    }
};

}  // namespace detail

// A list of handlers called synchronously in subscription order, for use on one thread. Add and Remove
// may be called from inside a handler (see detail::HandlerList for the rules).
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    // Adds a handler and returns it, so that a lambda can be removed later through the returned copy.
    Handler Add(Handler handler) {
        if (!handler) {
            return handler;
        }
        if (_handlers && _handlers.use_count() == 1) {
            _handlers->push_back(handler);  // nobody is walking this list: change it in place
        } else {
            _handlers = Handlers::Added(_handlers, handler);
        }
        return handler;
    }
    template <class C, class M>
    Handler Add(C* target, M method) {
        return Add(Handler(target, method));
    }

    // Removes the last subscription equal to `handler`; false when there was none.
    bool Remove(const Handler& handler) {
        auto next = Handlers::Removed(_handlers, handler);
        if (!next) {
            return false;
        }
        _handlers = next->empty() ? nullptr : std::move(next);
        return true;
    }
    template <class C, class M>
    bool Remove(C* target, M method) {
        return Remove(Handler(target, method));
    }

    void Invoke(Args... args) const {
        auto snapshot = _handlers;
        Handlers::Invoke(snapshot, args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Clear() { _handlers.reset(); }
    std::size_t Count() const { return _handlers ? _handlers->size() : 0; }
    bool IsEmpty() const { return Count() == 0; }
    explicit operator bool() const { return !IsEmpty(); }
    bool Contains(const Handler& handler) const {
        return _handlers && std::find(_handlers->begin(), _handlers->end(), handler) != _handlers->end();
    }

private:
    using Handlers = detail::HandlerList<Args...>;
    std::shared_ptr<typename Handlers::List> _handlers;
};

// The same contract as Event, safe to add to, remove from and invoke on any thread: the handler list is
// replaced atomically, and an invocation runs outside the lock on the list it found.
template <class... Args>
class ThreadSafeEvent {
public:
    using Handler = Delegate<void(Args...)>;

    ThreadSafeEvent() = default;
    ThreadSafeEvent(const ThreadSafeEvent&) = delete;
    ThreadSafeEvent& operator=(const ThreadSafeEvent&) = delete;

    Handler Add(Handler handler) {
        if (!handler) {
            return handler;
        }
        std::lock_guard lock(_mutex);
        _handlers = Handlers::Added(_handlers, handler);
        return handler;
    }
    bool Remove(const Handler& handler) {
        std::lock_guard lock(_mutex);
        auto next = Handlers::Removed(_handlers, handler);
        if (!next) {
            return false;
        }
        _handlers = next->empty() ? nullptr : std::move(next);
        return true;
    }
    void Invoke(Args... args) const { Handlers::Invoke(Snapshot(), args...); }
    void operator()(Args... args) const { Invoke(args...); }

    ThreadSafeEvent& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    ThreadSafeEvent& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Clear() {
        std::lock_guard lock(_mutex);
        _handlers.reset();
    }
    std::size_t Count() const {
        auto snapshot = Snapshot();
        return snapshot ? snapshot->size() : 0;
    }
    bool IsEmpty() const { return Count() == 0; }
    explicit operator bool() const { return !IsEmpty(); }

private:
    using Handlers = detail::HandlerList<Args...>;
    std::shared_ptr<typename Handlers::List> Snapshot() const {
        std::lock_guard lock(_mutex);
        return _handlers;
    }

    mutable std::mutex _mutex;
    std::shared_ptr<typename Handlers::List> _handlers;
};

}  // namespace engine
