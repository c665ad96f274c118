/*
 * Keeps drop handlers in a list that is never changed once published: Add and Remove copy it, edit
 * the copy and swap the pointer under the mutex. A reader can therefore walk its snapshot without
 * the lock, and a null pointer stands for an empty list.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DropEvent.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"

namespace Basement::ZuvekFramework::AppEngine {

DropEvent::Handler DropEvent::Add(Handler handler) {
    if (!handler) {
        return handler;
    }
    std::lock_guard lock(_mutex);
    auto next = _handlers ? std::make_shared<List>(*_handlers) : std::make_shared<List>();
    next->push_back(handler);
    _handlers = std::move(next);
    return handler;
}

bool DropEvent::Remove(const Handler& handler) {
    std::lock_guard lock(_mutex);
    if (!_handlers) {
        return false;
    }
    auto found = std::find(_handlers->rbegin(), _handlers->rend(), handler);
    if (found == _handlers->rend()) {
        return false;
    }
    auto next = std::make_shared<List>(*_handlers);
    // Turns the reverse iterator into a forward index. For A, B, A, C and handler A, the distance
    // to rend is 3, so index 2, the later A, is erased.
    next->erase(next->begin() + (std::distance(found, _handlers->rend()) - 1));
    _handlers = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
    return true;
}

void DropEvent::RaiseAndClear(IDroppableItem* item) {
    // The mutex is free during the calls, so a handler may add or remove on this same event
    // without deadlock, as a timer does when its dropper drops.
    auto handlers = Snapshot();
    if (handlers) {
        for (const auto& handler : *handlers) {
            try {
                handler(item);
            } catch (...) {
                engine::Log::Exception(std::current_exception(), "onDrop");
            }
        }
    }
    Clear();
}

std::shared_ptr<const DropEvent::List> DropEvent::Snapshot() const {
    std::lock_guard lock(_mutex);
    return _handlers;
}

void DropEvent::Clear() {
    std::lock_guard lock(_mutex);
    _handlers.reset();
}

std::size_t DropEvent::Count() const {
    auto snapshot = Snapshot();
    return snapshot ? snapshot->size() : 0;
}

}  // namespace Basement::ZuvekFramework::AppEngine
