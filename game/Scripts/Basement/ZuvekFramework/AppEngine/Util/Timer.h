#pragma once

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Event.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"

namespace Basement::ZuvekFramework::AppEngine {

// Calls something after a number of seconds, once or repeatedly. A timer lives in the container of an
// engine loop id (-1 means Loops::TIMER) and accumulates the frame's scaled delta or, for real-time
// timers, the time that really passed; the loop driver advances a container once per frame with Process.
// A timer tied to a dropper is dropped with it; a one-shot timer drops itself as it fires. Main thread.
class Timer final : public DroppableItemBase, public std::enable_shared_from_this<Timer> {
public:
    using Action = engine::Delegate<void()>;
    using ParamAction = engine::Delegate<void(const std::any&)>;
    static constexpr int MAX = 64;

    static std::shared_ptr<Timer> Create(float sec, Action action, IDroppableItem* dropper, bool once,
                                         int engineLoop = -1);
    static std::shared_ptr<Timer> Create(float sec, ParamAction action, std::any obj, IDroppableItem* dropper,
                                         bool once, int engineLoop = -1);
    static std::shared_ptr<Timer> CreateRealtime(float sec, Action action, IDroppableItem* dropper, bool once,
                                                 int engineLoop = -1);
    static std::shared_ptr<Timer> CreateRealtime(float sec, ParamAction action, std::any obj,
                                                 IDroppableItem* dropper, bool once, int engineLoop = -1);

    ~Timer() override;

    void Pause() { _work = false; }
    void Resume() { _work = true; }
    void Reset() { _timeElapsed = 0.0f; }
    void Drop() override;

    engine::ThreadSafeEvent<>& timerEvent() { return *_timerEvent; }
    engine::ThreadSafeEvent<const std::any&>& timerParamEvent() { return *_timerParamEvent; }

    bool work() const { return _work; }
    float timeElapsed() const { return _timeElapsed; }
    float timeStep() const { return _timeStep; }
    int engineLoop() const { return _engineLoop; }

    // One pass over the timers of one loop; an id without a container does nothing.
    static void Process(int loop, float deltaTime);
    // Applies pending additions and removals of every container without advancing any timer.
    static void Refresh();

    // Number of live timers in a loop's container, as of its last pass (for tests and diagnostics).
    static int ProcessedCount(int loop);
    // Test seams: forget every timer, and replace the real-time clock (seconds on any monotonic scale;
    // an empty function restores the default).
    static void ResetAll();
    static void SetClock(std::function<double()> secondsNow);

private:
    struct InnerTimerContainer {
        std::vector<std::shared_ptr<Timer>> toAdd;
        std::vector<std::shared_ptr<Timer>> toProcess;
        std::vector<std::shared_ptr<Timer>> toRemove;
    };
    struct State;
    static State& Containers();
    static double Now();
    static double DefaultNow();

    Timer(std::any obj, bool once, bool realtime, int engineLoop);
    static std::shared_ptr<Timer> Make(float sec, Action action, ParamAction paramAction, std::any obj,
                                       IDroppableItem* dropper, bool once, bool realtime, int engineLoop);
    void Init(float sec, Action action, ParamAction paramAction, IDroppableItem* dropper);
    void Call();
    void TimerProcess(float deltaTime, float realDelta);
    void OnDropperDropped(IDroppableItem* dropper);

    std::unique_ptr<engine::ThreadSafeEvent<>> _timerEvent;
    std::unique_ptr<engine::ThreadSafeEvent<const std::any&>> _timerParamEvent;
    std::any _firedObj;
    float _timeStep = 0.0f;
    float _timeElapsed = 0.0f;
    bool _work = false;
    bool _once;
    bool _realtime;
    int _engineLoop;
    IDroppableItem* _dropper = nullptr;
};

}  // namespace Basement::ZuvekFramework::AppEngine
