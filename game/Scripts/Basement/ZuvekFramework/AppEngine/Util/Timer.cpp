/*
 * Fires callbacks after a delay by counting frame or real time in per-loop lists. Creation goes
 * through Make and Init, which queue the timer in toAdd; Process moves queued timers to toProcess,
 * advances them and then takes out those that Drop put in toRemove. The lists hold shared
 * pointers, so a running timer lives on without any other owner, while its dropper holds a raw
 * pointer that must be unhooked before the timer dies. Lists, clock and last clock reading sit in
 * one static State, which ResetAll empties.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"

#include <algorithm>

#include "engine/base/DeviceClock.h"
#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Basement::ZuvekFramework::AppEngine {

// The loop id is the index into containers. An empty clock means DefaultNow, and lastTime is a
// reading in seconds on the scale of the clock in use, so the two must change together.
struct Timer::State {
    std::array<InnerTimerContainer, MAX> containers;
    std::function<double()> clock;
    double lastTime = 0.0;
};

Timer::State& Timer::Containers() {
    // Built on first use, with lastTime set to the present so that the first real delta does not
    // count the time since boot. It must call DefaultNow rather than Now, because Now calls
    // Containers and would re-enter this initialization.
    static State state = [] {
        State s;
        s.lastTime = DefaultNow();
        return s;
    }();
    return state;
}

// Real time must survive changes of the device clock and still count time spent suspended, so it is
// read from the device's monotonic (boot-time) clock rather than the wall clock.
double Timer::DefaultNow() {
    return engine::DeviceClock::MonotonicSeconds();
}

double Timer::Now() {
    auto& state = Containers();
    return state.clock ? state.clock() : DefaultNow();
}

// An id of -1 becomes Loops::TIMER here; other out-of-range ids are stored as given and left for
// Init to refuse.
Timer::Timer(std::any obj, bool once, bool realtime, int engineLoop)
    : _timerEvent(std::make_unique<engine::ThreadSafeEvent<>>()),
      _timerParamEvent(std::make_unique<engine::ThreadSafeEvent<const std::any&>>()),
      _firedObj(std::move(obj)),
      _once(once),
      _realtime(realtime),
      _engineLoop(engineLoop == -1 ? Loops::TIMER : engineLoop) {}

std::shared_ptr<Timer> Timer::Make(float sec, Action action, ParamAction paramAction, std::any obj,
                                   IDroppableItem* dropper, bool once, bool realtime, int engineLoop) {
    // Two steps are needed because Init calls shared_from_this, which works only once a shared_ptr
    // owns the timer.
    std::shared_ptr<Timer> timer(new Timer(std::move(obj), once, realtime, engineLoop));
    timer->Init(sec, std::move(action), std::move(paramAction), dropper);
    return timer;
}

std::shared_ptr<Timer> Timer::Create(float sec, Action action, IDroppableItem* dropper, bool once,
                                     int engineLoop) {
    return Make(sec, std::move(action), nullptr, {}, dropper, once, false, engineLoop);
}

std::shared_ptr<Timer> Timer::Create(float sec, ParamAction action, std::any obj, IDroppableItem* dropper,
                                     bool once, int engineLoop) {
    return Make(sec, nullptr, std::move(action), std::move(obj), dropper, once, false, engineLoop);
}

std::shared_ptr<Timer> Timer::CreateRealtime(float sec, Action action, IDroppableItem* dropper, bool once,
                                             int engineLoop) {
    return Make(sec, std::move(action), nullptr, {}, dropper, once, true, engineLoop);
}

std::shared_ptr<Timer> Timer::CreateRealtime(float sec, ParamAction action, std::any obj,
                                             IDroppableItem* dropper, bool once, int engineLoop) {
    return Make(sec, nullptr, std::move(action), std::move(obj), dropper, once, true, engineLoop);
}

void Timer::Init(float sec, Action action, ParamAction paramAction, IDroppableItem* dropper) {
    _timerEvent->Add(std::move(action));
    _timerParamEvent->Add(std::move(paramAction));
    // A delay of about zero fires inside the Create call, before the caller has the returned
    // pointer. A one-shot ends there without entering a container or hooking its dropper; a
    // repeating timer goes on to be queued and then fires on each pass while it is working.
    if (engine::Mathf::Approximately(sec, 0.0f)) {
        Call();
        if (_once) {
            _timerEvent->Clear();
            _timerParamEvent->Clear();
            return;
        }
    }
    _timeStep = sec;
    _work = true;
    // Checked before the dropper is hooked, so a refused timer leaves nothing behind in its owner.
    if (_engineLoop < 0 || _engineLoop >= MAX) {
        throw engine::IndexOutOfRangeException();
    }
    if (dropper != nullptr) {
        _dropper = dropper;
        dropper->onDrop().Add(DropEvent::Handler(this, &Timer::OnDropperDropped));
    }
    // Queued rather than put in toProcess, since a timer may be created by a handler while Process
    // is walking that list.
    Containers().containers[static_cast<std::size_t>(_engineLoop)].toAdd.push_back(shared_from_this());
}

// Unhooks directly instead of calling Drop, because shared_from_this throws once the last shared
// owner is gone. Without this the dropper would keep a handler with a dangling pointer.
Timer::~Timer() {
    if (_dropper != nullptr) {
        _dropper->onDrop().Remove(DropEvent::Handler(this, &Timer::OnDropperDropped));
    }
}

void Timer::OnDropperDropped(IDroppableItem*) {
    Drop();
}

void Timer::Call() {
    if (*_timerParamEvent) {
        _timerParamEvent->Invoke(_firedObj);
    }
    if (*_timerEvent) {
        _timerEvent->Invoke();
    }
}

// Fires at most once per pass and carries the remainder over. With a step of 0.5 and deltas of
// 0.3, the second pass reaches 0.6, fires and keeps 0.1; a single delta of 1.2 fires once and
// leaves 0.7 for the next pass.
void Timer::TimerProcess(float deltaTime, float realDelta) {
    if (!_work) {
        return;
    }
    _timeElapsed += _realtime ? realDelta : deltaTime;
    if (_timeElapsed < _timeStep) {
        return;
    }
    _timeElapsed -= _timeStep;
    if (!_once) {
        Call();
        return;
    }
    // A one-shot timer is dropped before its handlers run: one that throws must not fire again.
    auto keepAlive = shared_from_this();
    // The events are moved out because Drop clears the members and would silence the handlers
    // about to run. Fresh events take their place since Drop and the accessors dereference these
    // pointers.
    auto paramEvent =
        std::exchange(_timerParamEvent, std::make_unique<engine::ThreadSafeEvent<const std::any&>>());
    auto event = std::exchange(_timerEvent, std::make_unique<engine::ThreadSafeEvent<>>());
    auto obj = _firedObj;
    Drop();
    if (*paramEvent) {
        paramEvent->Invoke(obj);
    }
    if (*event) {
        event->Invoke();
    }
}

// Stops the timer and queues its removal before the base class marks it dropped and tells its
// onDrop handlers, so they see a timer that no longer works. The container still holds it until
// the next Process or Refresh.
void Timer::Drop() {
    if (dropped()) {
        return;
    }
    if (_dropper != nullptr) {
        _dropper->onDrop().Remove(DropEvent::Handler(this, &Timer::OnDropperDropped));
        _dropper = nullptr;
    }
    _work = false;
    _timerEvent->Clear();
    _timerParamEvent->Clear();
    // Tested again because a zero-second one-shot returns from Init before its loop id is checked.
    if (_engineLoop >= 0 && _engineLoop < MAX) {
        Containers().containers[static_cast<std::size_t>(_engineLoop)].toRemove.push_back(shared_from_this());
    }
    DroppableItemBase::Drop();
}

void Timer::Process(int loop, float deltaTime) {
    if (loop < 0 || loop >= MAX) {
        return;
    }
    auto& state = Containers();
    auto& container = state.containers[static_cast<std::size_t>(loop)];
    for (auto& timer : container.toAdd) {
        // A timer dropped while still waiting in toAdd never reaches toProcess; its entry in
        // toRemove then finds no match below and is discarded.
        if (!timer->dropped()) {
            container.toProcess.push_back(std::move(timer));
        }
    }
    container.toAdd.clear();

    const double now = Now();
    const auto realDelta = static_cast<float>(now - state.lastTime);
    state.lastTime = now;

    // Timers made during the pass go to toAdd and drops to toRemove, so toProcess holds still here.
    for (std::size_t i = 0; i < container.toProcess.size(); ++i) {
        Timer* timer = container.toProcess[i].get();
        // A timer dropped by an earlier handler in this pass is still in the list, so it has to be
        // skipped here.
        if (!timer->dropped()) {
            timer->TimerProcess(deltaTime, realDelta);
        }
    }

    for (auto& timer : container.toRemove) {
        auto found = std::find(container.toProcess.begin(), container.toProcess.end(), timer);
        if (found != container.toProcess.end()) {
            container.toProcess.erase(found);
        }
    }
    container.toRemove.clear();
}

void Timer::Refresh() {
    for (auto& container : Containers().containers) {
        for (auto& timer : container.toAdd) {
            if (!timer->dropped()) {
                container.toProcess.push_back(std::move(timer));
            }
        }
        container.toAdd.clear();
        for (auto& timer : container.toRemove) {
            auto found = std::find(container.toProcess.begin(), container.toProcess.end(), timer);
            if (found != container.toProcess.end()) {
                container.toProcess.erase(found);
            }
        }
        container.toRemove.clear();
    }
}

// Counts toProcess as it stands: a new timer is missing, and a dropped one still included, until
// Process or Refresh runs.
int Timer::ProcessedCount(int loop) {
    if (loop < 0 || loop >= MAX) {
        return 0;
    }
    return static_cast<int>(Containers().containers[static_cast<std::size_t>(loop)].toProcess.size());
}

void Timer::ResetAll() {
    auto& state = Containers();
    std::array<InnerTimerContainer, MAX> old;
    // Swapping first means the timers are destroyed after the shared lists are already empty, so
    // whatever their destructors set off finds a clean state.
    std::swap(old, state.containers);
    state.clock = nullptr;
    state.lastTime = Now();
    // `old` dies here; timers still referenced elsewhere stay alive but are in no container.
}

void Timer::SetClock(std::function<double()> secondsNow) {
    auto& state = Containers();
    state.clock = std::move(secondsNow);
    // Restarts the measurement on the new scale. Going from a clock at 5000 to one at 10 would
    // otherwise give the next pass a real delta of about -4990.
    state.lastTime = Now();
}

}  // namespace Basement::ZuvekFramework::AppEngine

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Timers,
                                           &Basement::ZuvekFramework::AppEngine::Timer::ResetAll);

}  // namespace
