#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Delegate.h"

namespace Basement::ZuvekFramework::AppEngine {

class IDroppableItem;

// The `onDrop` handler list of a droppable item. Adding and removing replace the whole list under a
// short lock, so other threads may subscribe while the main thread drops; the drop itself walks a
// snapshot, calling every handler even when one throws.
class DropEvent {
public:
    using Handler = engine::Delegate<void(IDroppableItem*)>;
    using List = std::vector<Handler>;

    DropEvent() = default;
    DropEvent(const DropEvent&) = delete;
    DropEvent& operator=(const DropEvent&) = delete;

    // Returns the handler so a lambda can be removed later through the returned copy.
    Handler Add(Handler handler);
    // Removes the most recent equal handler; false when none matched.
    bool Remove(const Handler& handler);
    DropEvent& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    DropEvent& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    // Calls every handler with the item, logging (not throwing) each failure, then empties the list:
    // one faulty handler must not keep the owner's other dependants alive.
    void RaiseAndClear(IDroppableItem* item);

    std::shared_ptr<const List> Snapshot() const;
    void Clear();
    std::size_t Count() const;

private:
    mutable std::mutex _mutex;
    std::shared_ptr<const List> _handlers;
};

}  // namespace Basement::ZuvekFramework::AppEngine
