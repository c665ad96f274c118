#pragma once

#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/ILoopable.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"

namespace Basement::ZuvekFramework::AppEngine {

// The base of every object that does work on engine loop passes: one action per loop, called in the
// order of joining. Joins and leaves take effect at the loop's next application step. Construct it
// after Loops::Init: its slots are sized to the loops that exist then. Destroying a member takes it
// out of every loop at once. Main-thread only.
class LoopBehaviour : public DroppableItemBase, public ILoopable {
public:
    ~LoopBehaviour() override;

    // Throws engine::Exception("Dropped") on a dropped behaviour; a filled slot keeps its first action.
    void LoopOn(int loopType, Action action, bool callNow) override;
    void LoopOff(int loopType) override;
    void Drop() override;
    bool Reuse() override;

    bool callActions() const { return _callActions; }
    // One flag for the whole behaviour, read when a pending join is applied in any loop.
    bool callWhenAdded() const { return _callWhenAdded; }

protected:
    LoopBehaviour();

    void SetCallActions(bool value) { _callActions = value; }
    void SetCallWhenAdded(bool value) { _callWhenAdded = value; }

private:
    friend class EngineLoop;

    std::size_t Slot(int loopType) const;

    std::vector<Action> _actions;
    std::vector<int> _orders;
    bool _callActions = true;
    bool _callWhenAdded = false;
};

}  // namespace Basement::ZuvekFramework::AppEngine
