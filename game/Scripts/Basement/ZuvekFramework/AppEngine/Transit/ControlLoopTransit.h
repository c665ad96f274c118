#pragma once

#include "engine/base/Delegate.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/ControlLoopBehaviour.h"

namespace Basement::ZuvekFramework::AppEngine {

// A control loop behaviour whose four hooks call actions set by its owner (the future behaviours bind
// their own hooks here). A drop empties the actions first, so it never calls onPause or onUninitialize.
class ControlLoopTransit : public ControlLoopBehaviour {
public:
    ControlLoopTransit() = default;

    engine::Delegate<void()> onUninitialize;
    engine::Delegate<void()> onInitialize;
    engine::Delegate<void()> onPause;
    engine::Delegate<void()> onPlay;

    void Drop() override;

protected:
    void OnUninitialize() override;
    void OnInitialize() override;
    void OnPause() override;
    void OnPlay() override;
};

}  // namespace Basement::ZuvekFramework::AppEngine
