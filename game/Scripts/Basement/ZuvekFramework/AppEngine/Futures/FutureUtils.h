#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/UpdateLoopFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/FutureScenario.h"

namespace Basement::ZuvekFramework::AppEngine {

// The factory through which game code makes futures without naming their classes. Nothing made here
// is running: call Run on the result.
class FutureUtils {
public:
    using IFuturePtr = Futures::IFuturePtr;

    // A generator future over a script function, with up to four arguments captured now.
    template <class F, class... TArgs>
    static IFuturePtr Coroutine(F&& func, TArgs&&... args) {
        using Future = Futures::Coroutine::CoroutineFuture<std::decay_t<TArgs>...>;
        return std::make_shared<Future>(typename Future::Func(std::forward<F>(func)),
                                        std::forward<TArgs>(args)...);
    }

    // A task that runs the action on the thread that runs it.
    static IFuturePtr Run(std::function<void()> action);
    static IFuturePtr Wait(float sec);
    // Runs `future` after `sec` seconds and is done when it is done.
    static IFuturePtr Delay(float sec, IFuturePtr future);
    static IFuturePtr DummyBreak();
    static IFuturePtr UpdateLoop(UpdateLoopFuture::UpdateAction action);
    static IFuturePtr FutureScenario(std::shared_ptr<Futures::Util::FutureScenario> scenario);
    static IFuturePtr SequenceFuture(const std::vector<IFuturePtr>& futures);
    static IFuturePtr SyncLoop(int loopType);
};

}  // namespace Basement::ZuvekFramework::AppEngine
