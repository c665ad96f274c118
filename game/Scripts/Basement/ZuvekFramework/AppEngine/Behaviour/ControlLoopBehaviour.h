#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/IControllable.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"

namespace Basement::ZuvekFramework::AppEngine {

// A loop behaviour with two independent switches, initialised and playing, and a hook for each change.
// It starts uninitialised and paused (its loop actions are not called until Play). Operations that do
// not apply in the current state, or on a dropped behaviour, are ignored.
class ControlLoopBehaviour : public LoopBehaviour, public IControllable {
public:
    bool initialized() const override { return _initialized; }
    void Initialize() override;
    // Pauses first (with OnPause) when playing, then OnUninitialize.
    void Uninitialize() override;
    void Pause() override;
    void Play() override;
    void Drop() override;
    // Live again, uninitialised and paused.
    bool Reuse() override;

protected:
    ControlLoopBehaviour();

    virtual void OnUninitialize() {}
    virtual void OnInitialize() {}
    virtual void OnPause() {}
    virtual void OnPlay() {}

private:
    bool _initialized = false;
};

}  // namespace Basement::ZuvekFramework::AppEngine
