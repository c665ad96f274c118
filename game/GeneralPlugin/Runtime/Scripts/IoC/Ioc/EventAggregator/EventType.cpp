/*
 * Finds how an object handles an event type known only at run time. The exact type is tried first,
 * then its registered bases, level by level, until one yields a handler. At most one handler is
 * returned, even if the object handles several of the bases.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventType.h"

#include <deque>
#include <unordered_set>

#include "engine/base/Type.h"

namespace Modules::General::Ioc {

std::string EventType::FullName() const {
    return engine::DisplayNameOf(id, true);
}

EventHandler EventType::FindHandler(const AnyPtr& subscriber) const {
    if (!subscriber) {
        return {};
    }
    // Comes before the registry lookup, so an event type missing from TypeRegistry still reaches
    // its own handlers.
    if (EventHandler handler = exact(subscriber)) {
        return handler;
    }
    const engine::Type* registered = engine::TypeRegistry::Find(id);
    if (registered == nullptr) {
        return {};
    }
    // Taking from the front and appending at the back visits nearer bases first. If C derives from
    // B and B from A, an object handling both A and B gets a C event as B.
    std::deque<const engine::Type*> pending(registered->BaseTypes().begin(), registered->BaseTypes().end());
    std::unordered_set<const engine::Type*> seen;
    while (!pending.empty()) {
        const engine::Type* base = pending.front();
        pending.pop_front();
        // A base shared by several parents is examined once.
        if (base == nullptr || !seen.insert(base).second) {
            continue;
        }
        // A base without a C++ type or an adapter is passed over, but its own bases are still
        // queued below.
        if (base->CppType()) {
            if (auto adapter = EventHandlerAdapters::Find(*base->CppType())) {
                if (EventHandler handler = adapter(subscriber)) {
                    return handler;
                }
            }
        }
        pending.insert(pending.end(), base->BaseTypes().begin(), base->BaseTypes().end());
    }
    return {};
}

}  // namespace Modules::General::Ioc
