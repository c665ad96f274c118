/*
 * Turns each switch only when it really changes, and runs the matching hook after the flag is set,
 * so a hook that repeats the call returns at once. The playing switch is the callActions flag
 * inherited from LoopBehaviour.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/ControlLoopBehaviour.h"

namespace Basement::ZuvekFramework::AppEngine {

ControlLoopBehaviour::ControlLoopBehaviour() {
    SetCallActions(false);
}

void ControlLoopBehaviour::Initialize() {
    if (_initialized || dropped()) {
        return;
    }
    _initialized = true;
    OnInitialize();
}

void ControlLoopBehaviour::Uninitialize() {
    if (!_initialized || dropped()) {
        return;
    }
    _initialized = false;
    if (callActions()) {
        SetCallActions(false);
        OnPause();
    }
    OnUninitialize();
}

void ControlLoopBehaviour::Play() {
    if (callActions() || dropped()) {
        return;
    }
    SetCallActions(true);
    OnPlay();
}

void ControlLoopBehaviour::Pause() {
    if (!callActions() || dropped()) {
        return;
    }
    SetCallActions(false);
    OnPause();
}

void ControlLoopBehaviour::Drop() {
    if (dropped()) {
        return;
    }
    // Must come before the base Drop: on a dropped behaviour Uninitialize does nothing, and the
    // hooks would be skipped.
    Uninitialize();
    LoopBehaviour::Drop();
}

bool ControlLoopBehaviour::Reuse() {
    if (!dropped()) {
        return false;
    }
    LoopBehaviour::Reuse();
    // The base Reuse has just switched actions on.
    SetCallActions(false);
    return true;
}

}  // namespace Basement::ZuvekFramework::AppEngine
