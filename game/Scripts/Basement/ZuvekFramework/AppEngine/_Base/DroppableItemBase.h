#pragma once

#include <atomic>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/IDroppableItem.h"

namespace Basement::ZuvekFramework::AppEngine {

// The common implementation of IDroppableItem: `Drop` marks the item dropped, then tells every onDrop
// handler once. An item destroyed while handlers are still attached tells them too, so that nothing
// keeps a pointer to it (C++ has no collector to keep a forgotten owner alive).
class DroppableItemBase : public IDroppableItem {
public:
    DroppableItemBase() = default;
    DroppableItemBase(const DroppableItemBase&) = delete;
    DroppableItemBase& operator=(const DroppableItemBase&) = delete;
    ~DroppableItemBase() override;

    // Readable from any thread; changed by Drop and Reuse on the main thread.
    bool dropped() const override { return _dropped.load(std::memory_order_acquire); }
    DropEvent& onDrop() override { return _onDrop; }
    void Drop() override;
    bool Reuse() override;

private:
    void CallDropHandlers();

    std::atomic<bool> _dropped{false};
    DropEvent _onDrop;
};

}  // namespace Basement::ZuvekFramework::AppEngine
