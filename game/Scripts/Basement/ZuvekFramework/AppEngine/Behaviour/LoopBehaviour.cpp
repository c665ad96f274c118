/*
 * Keeps one action slot per engine loop, where a filled slot means the behaviour has joined that
 * loop. LoopOn and LoopOff change the slot together with the request to the loop, and Drop leaves
 * every loop through LoopOff.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoop.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"

namespace Basement::ZuvekFramework::AppEngine {

LoopBehaviour::LoopBehaviour()
    : _actions(static_cast<std::size_t>(EngineLoopManager::LoopsCount())),
      _orders(static_cast<std::size_t>(EngineLoopManager::LoopsCount()), 0) {}

// Uses Forget because Remove waits for the loop's next application step, when this object would be
// gone. The smaller count covers loops cleared earlier: with 5 slots and 0 loops left, nothing is
// touched.
LoopBehaviour::~LoopBehaviour() {
    const int count = std::min(static_cast<int>(_actions.size()), EngineLoopManager::LoopsCount());
    for (int loop = 0; loop < count; ++loop) {
        EngineLoopManager::GetEngineLoop(loop).Forget(this);
    }
}

std::size_t LoopBehaviour::Slot(int loopType) const {
    if (loopType < 0 || loopType >= static_cast<int>(_actions.size())) {
        throw engine::IndexOutOfRangeException();
    }
    return static_cast<std::size_t>(loopType);
}

void LoopBehaviour::LoopOn(int loopType, Action action, bool callNow) {
    if (dropped()) {
        throw engine::Exception("Dropped");
    }
    const auto slot = Slot(loopType);
    if (_actions[slot]) {
        return;
    }
    auto& loop = EngineLoopManager::GetEngineLoop(loopType);
    // Set before joining, so the loop finds this call's choice when it applies the join.
    _callWhenAdded = callNow;
    loop.AddToLast(this);
    _actions[slot] = std::move(action);
}

void LoopBehaviour::LoopOff(int loopType) {
    const auto slot = Slot(loopType);
    if (!_actions[slot]) {
        return;
    }
    // The loops may have gone first (a game forgotten before its objects end): nothing to leave then.
    if (loopType < EngineLoopManager::LoopsCount()) {
        EngineLoopManager::GetEngineLoop(loopType).Remove(this);
    }
    // Emptied even when the loop is gone, so the slot can be filled again.
    _actions[slot] = nullptr;
}

void LoopBehaviour::Drop() {
    if (dropped()) {
        return;
    }
    // Leaving a loop is delayed, so the flag is cleared first to stop the actions meanwhile.
    _callActions = false;
    for (int loop = 0; loop < static_cast<int>(_actions.size()); ++loop) {
        LoopOff(loop);
    }
    DroppableItemBase::Drop();
}

bool LoopBehaviour::Reuse() {
    if (!dropped()) {
        return false;
    }
    // The slots stay empty after Drop; each loop has to be joined again with LoopOn.
    DroppableItemBase::Reuse();
    _callActions = true;
    return true;
}

}  // namespace Basement::ZuvekFramework::AppEngine
