/*
 * Keeps a loop's member list stable while members' actions change it. Joins and leaves collect in
 * two queues that ModifyIfNeeded applies between sweeps, and InnerCall does the calling.
 * Destruction cannot wait for that step, so Forget empties entries in place at once.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoop.h"

#include <algorithm>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Sync.h"

namespace Basement::ZuvekFramework::AppEngine {

void EngineLoop::AddToLast(LoopBehaviour* behaviour) {
    _toAdd.push_back(behaviour);
}

void EngineLoop::Remove(LoopBehaviour* behaviour) {
    // After leave, join, leave within one pass, the last call cancels the join here and the first
    // leave stays queued.
    auto pending = std::find(_toAdd.begin(), _toAdd.end(), behaviour);
    if (pending != _toAdd.end()) {
        _toAdd.erase(pending);
        return;
    }
    _toRemove.push_back(behaviour);
}

void EngineLoop::Refresh() {
    // The list is thrown away: members that joined through Refresh get no immediate call and wait
    // for the next pass.
    std::vector<Entry> callNow;
    ModifyIfNeeded(callNow);
}

void EngineLoop::CallAllBehavioursActions() {
    Sync::Process(_loopType);
    std::vector<Entry> callNow;
    // This callNow is not swept, since the new members are already in _items and get their call
    // just below.
    ModifyIfNeeded(callNow);
    InnerCall(_items);
    // Repeats because a call-now action may itself add members; the loop ends when a round finds
    // no pending joins.
    while (ModifyIfNeeded(callNow)) {
        _sweeping.push_back(&callNow);
        // Popped by a destructor, so _sweeping loses its pointer to the local list even if an
        // action throws.
        struct Pop {
            std::vector<std::vector<Entry>*>& stack;
            ~Pop() { stack.pop_back(); }
        } pop{_sweeping};
        InnerCall(callNow);
    }
}

std::vector<EngineLoop::Entry>::iterator EngineLoop::Find(const LoopBehaviour* behaviour, int order) {
    auto it = std::lower_bound(_items.begin(), _items.end(), order,
                               [](const Entry& e, int value) { return e.order < value; });
    // The order number alone could match another member when the behaviour never made it into the list.
    if (it != _items.end() && it->order == order && it->behaviour == behaviour) {
        return it;
    }
    return _items.end();
}

bool EngineLoop::ModifyIfNeeded(std::vector<Entry>& callNow) {
    if (_tombstones > 0) {
        std::erase_if(_items, [](const Entry& e) { return e.behaviour == nullptr; });
        _tombstones = 0;
    }
    // Leaves go before joins. A member that left and rejoined is found by its old order number,
    // which the join below overwrites.
    if (!_toRemove.empty()) {
        for (auto* behaviour : _toRemove) {
            auto it = Find(behaviour, behaviour->_orders[static_cast<std::size_t>(_loopType)]);
            if (it != _items.end()) {
                _items.erase(it);
            }
        }
        _toRemove.clear();
    }
    if (_toAdd.empty()) {
        return false;
    }
    callNow.clear();
    auto toAdd = std::move(_toAdd);
    _toAdd.clear();
    for (auto* behaviour : toAdd) {
        if (behaviour->dropped()) {
            continue;
        }
        // Numbers only grow, so appending keeps _items sorted for Find: with members 0, 1, 2, if 1
        // leaves, the next join gets 3 and the list reads 0, 2, 3.
        const int order = _behaviourOrder++;
        behaviour->_orders[static_cast<std::size_t>(_loopType)] = order;
        _items.push_back({behaviour, order});
        if (behaviour->callWhenAdded() && behaviour->callActions()) {
            callNow.push_back({behaviour, order});
        }
    }
    return true;
}

void EngineLoop::InnerCall(std::vector<Entry>& list) {
    const auto slot = static_cast<std::size_t>(_loopType);
    // Walks by index and rereads the size, since a nested pass can append to _items and move its
    // storage.
    for (std::size_t index = 0; index < list.size(); ++index) {
        LoopBehaviour* behaviour = list[index].behaviour;
        if (behaviour == nullptr || behaviour->dropped() || !behaviour->callActions()) {
            continue;
        }
        if (slot >= behaviour->_actions.size() || !behaviour->_actions[slot]) {
            continue;
        }
        // A copy: the action may take itself out of its slot (LoopOff, Drop) while it runs.
        auto action = behaviour->_actions[slot];
        action();
    }
}

void EngineLoop::Forget(LoopBehaviour* behaviour) {
    std::erase(_toAdd, behaviour);
    std::erase(_toRemove, behaviour);
    const auto slot = static_cast<std::size_t>(_loopType);
    if (slot < behaviour->_orders.size()) {
        auto it = Find(behaviour, behaviour->_orders[slot]);
        if (it != _items.end()) {
            // Erasing here would shift later entries under a running sweep: with index 2 being
            // called, removing entry 0 would make the sweep skip the member at 3.
            it->behaviour = nullptr;
            ++_tombstones;
        }
    }
    // Call-now lists are locals of the running passes, so their pointers to the member must be
    // emptied separately.
    for (auto* list : _sweeping) {
        for (auto& entry : *list) {
            if (entry.behaviour == behaviour) {
                entry.behaviour = nullptr;
            }
        }
    }
}

}  // namespace Basement::ZuvekFramework::AppEngine
