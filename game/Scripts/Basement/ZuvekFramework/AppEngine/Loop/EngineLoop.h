#pragma once

#include <vector>

namespace Basement::ZuvekFramework::AppEngine {

class LoopBehaviour;

// One engine loop: its members in join order and the joins and leaves made since the last application
// step. A pass (CallAllBehavioursActions) runs the cross-thread actions handed to the loop, applies the
// pending changes, calls every member, then calls the members that joined with callNow during the
// pass. Members are kept sorted by the order number the loop hands out, so a leave is found by binary
// search. Main-thread only; driven by EngineLoopManager::Execute.
class EngineLoop {
public:
    explicit EngineLoop(int loopType) : _loopType(loopType) {}
    EngineLoop(const EngineLoop&) = delete;
    EngineLoop& operator=(const EngineLoop&) = delete;

    int loopType() const { return _loopType; }

    void AddToLast(LoopBehaviour* behaviour);
    // Cancels a pending join, or queues the leave for the next application step.
    void Remove(LoopBehaviour* behaviour);
    void Refresh();
    void CallAllBehavioursActions();

    // Members as of the last application step (entries of destroyed members excluded).
    int itemsCount() const { return static_cast<int>(_items.size()) - _tombstones; }

private:
    friend class LoopBehaviour;

    struct Entry {
        LoopBehaviour* behaviour;
        int order;
    };

    // Returns true and fills callNow when there were pending joins.
    bool ModifyIfNeeded(std::vector<Entry>& callNow);
    void InnerCall(std::vector<Entry>& list);
    std::vector<Entry>::iterator Find(const LoopBehaviour* behaviour, int order);
    // Called by a member's destructor: it leaves at once, so the loop never holds a dangling pointer.
    void Forget(LoopBehaviour* behaviour);

    int _loopType;
    std::vector<Entry> _items;
    std::vector<LoopBehaviour*> _toAdd;
    std::vector<LoopBehaviour*> _toRemove;
    int _behaviourOrder = 0;
    // Entries of destroyed members, emptied out in place and compacted by the next application step.
    int _tombstones = 0;
    // The call-now lists being swept right now (a pass may nest in a member's action).
    std::vector<std::vector<Entry>*> _sweeping;
};

}  // namespace Basement::ZuvekFramework::AppEngine
