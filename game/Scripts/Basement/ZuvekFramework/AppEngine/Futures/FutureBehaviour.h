#pragma once

#include <memory>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/IControllable.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/ILoopable.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Transit/ControlLoopTransit.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/IDroppableItem.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Future.h"

namespace Basement::ZuvekFramework::AppEngine {

// The base of every future that works on loop passes: a Future that is also a control loop behaviour,
// through a ControlLoopTransit it owns. The usual shape: OnRun joins a per-pass step with LoopOn and
// calls Play; the step calls Complete(false) when the work is over; the finish drops the behaviour,
// which takes the step out of every loop. Dropping does not finish the future. Main thread only.
class FutureBehaviour : public Futures::Future,
                        public IControllable,
                        public IDroppableItem,
                        public ILoopable {
public:
    ~FutureBehaviour() override;

    bool initialized() const override { return _controlLoopTransit->initialized(); }
    void Initialize() override { _controlLoopTransit->Initialize(); }
    void Uninitialize() override { _controlLoopTransit->Uninitialize(); }
    void Pause() override { _controlLoopTransit->Pause(); }
    void Play() override { _controlLoopTransit->Play(); }

    bool dropped() const override { return _controlLoopTransit->dropped(); }
    DropEvent& onDrop() override { return _onDrop; }
    void LoopOn(int loopType, Action action, bool callNow) override;
    void LoopOff(int loopType) override { _controlLoopTransit->LoopOff(loopType); }

    // The transit drops first (its hook actions emptied, so no OnPause or OnUninitialize), then onDrop.
    void Drop() override;
    // False unless dropped; revives the loop side, and the future too when it had finished.
    bool Reuse() override;

    bool playing() const { return _controlLoopTransit->callActions(); }

protected:
    FutureBehaviour();

    virtual void OnUninitialize() {}
    virtual void OnInitialize() {}
    virtual void OnPause() {}
    virtual void OnPlay() {}

private:
    void DropOnFinalize(Futures::IFuture*) { Drop(); }

    std::unique_ptr<ControlLoopTransit> _controlLoopTransit;
    DropEvent _onDrop;
};

}  // namespace Basement::ZuvekFramework::AppEngine
