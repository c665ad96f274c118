/*
 * Stores one adapter function per event type for the whole process. Entries arrive through
 * EventHandlerAdapters::Register and are read by EventType::FindHandler; the mutex lets these
 * happen on different threads.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventHandlerAdapters.h"

#include <mutex>
#include <unordered_map>

namespace Modules::General::Ioc {

namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, EventHandlerAdapters::Adapter> adapters;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void EventHandlerAdapters::Add(std::type_index eventType, Adapter adapter) {
    auto& registry = TheRegistry();
    std::lock_guard guard(registry.mutex);
    // try_emplace keeps the first adapter, so adding the same event type again changes nothing.
    registry.adapters.try_emplace(eventType, adapter);
}

EventHandlerAdapters::Adapter EventHandlerAdapters::Find(std::type_index eventType) {
    auto& registry = TheRegistry();
    std::lock_guard guard(registry.mutex);
    auto found = registry.adapters.find(eventType);
    // The adapter is a plain function pointer returned by value, so it stays usable after the lock
    // is released.
    return found != registry.adapters.end() ? found->second : nullptr;
}

}  // namespace Modules::General::Ioc
