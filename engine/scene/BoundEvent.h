#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace engine {

// An event wired up by content (what an editor would bind): an ordered list of (target, method)
// calls, each either passing the event's argument or a stored one, plus listeners added at run time.
// The bound calls are part of the component's state: a copy made by Instantiate keeps them and, when
// a target lies inside the copied hierarchy, calls the copy of that target. Run-time listeners are
// not copied. Invoke runs the bound calls in order (skipping destroyed targets), then the listeners.
// Args is empty or one type.
template <class... Args>
class BoundEvent {
    static_assert(sizeof...(Args) <= 1, "a bound event passes at most one argument");

public:
    using Listener = Delegate<void(Args...)>;

    BoundEvent() = default;
    BoundEvent(const BoundEvent& other) : _bound(other._bound) {}
    BoundEvent& operator=(const BoundEvent& other) {
        _bound = other._bound;
        return *this;
    }
    BoundEvent(BoundEvent&&) noexcept = default;
    BoundEvent& operator=(BoundEvent&&) noexcept = default;

    // target.method(eventArgument...)
    template <class T, class C, class R>
    requires std::is_base_of_v<C, T>
    void AddBound(const Ref<T>& target, R (C::*method)(Args...)) {
        _bound.push_back({ObjectRef(target.GetObject()), [method](Object* object, Args... args) {
                              (Cast<C>(object)->*method)(std::forward<Args>(args)...);
                          }});
    }
    // target.method(storedArgument), whatever the event passes.
    template <class T, class C, class R, class P>
    requires std::is_base_of_v<C, T>
    void AddBound(const Ref<T>& target, R (C::*method)(P), std::decay_t<P> argument) {
        _bound.push_back({ObjectRef(target.GetObject()), [method, argument](Object* object, Args...) {
                              (Cast<C>(object)->*method)(argument);
                          }});
    }
    // target.method() for an event that passes an argument.
    template <class T, class C, class R>
    requires(std::is_base_of_v<C, T> && sizeof...(Args) == 1) void AddBound(const Ref<T>& target,
                                                                            R (C::*method)()) {
        _bound.push_back({ObjectRef(target.GetObject()),
                          [method](Object* object, Args...) { (Cast<C>(object)->*method)(); }});
    }

    std::size_t BoundCount() const noexcept { return _bound.size(); }
    Object* BoundTarget(std::size_t index) const { return _bound.at(index).target.Get(); }
    void RemoveAllBound() { _bound.clear(); }

    Listener AddListener(Listener listener) { return _listeners.Add(std::move(listener)); }
    bool RemoveListener(const Listener& listener) { return _listeners.Remove(listener); }
    void RemoveAllListeners() { _listeners.Clear(); }
    std::size_t ListenerCount() const { return _listeners.Count(); }

    void Invoke(Args... args) const {
        // Index walk: a call may bind more, which then runs from the next invoke.
        const std::size_t count = _bound.size();
        for (std::size_t i = 0; i < count && i < _bound.size(); ++i) {
            const Entry& entry = _bound[i];
            if (Object* object = entry.target.Get()) {
                auto call = entry.call;
                call(object, args...);
            }
        }
        _listeners.Invoke(args...);
    }

    void ListRefs(RefVisitor& refs) {
        for (Entry& entry : _bound) {
            refs(entry.target);
        }
    }

private:
    struct Entry {
        ObjectRef target;
        std::function<void(Object*, Args...)> call;
    };

    template <class C>
    static C* Cast(Object* object) {
        if constexpr (std::is_base_of_v<Object, C>) {
            return static_cast<C*>(object);
        } else {
            return dynamic_cast<C*>(object);
        }
    }

    std::vector<Entry> _bound;
    Event<Args...> _listeners;
};

}  // namespace engine
