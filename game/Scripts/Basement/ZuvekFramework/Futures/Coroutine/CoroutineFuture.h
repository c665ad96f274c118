#pragma once

#include <functional>
#include <tuple>
#include <utility>

#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFutureBase.h"

namespace Basement::ZuvekFramework::Futures::Coroutine {

// A generator future over a script function taking up to four arguments, captured when the future is
// made and passed when it runs: CoroutineFuture<> for none, CoroutineFuture<int, float> for two.
template <class... TArgs>
class CoroutineFuture final : public CoroutineFutureBase {
    static_assert(sizeof...(TArgs) <= 4, "a script takes at most four arguments");

public:
    using Func = std::function<FutureEnumerator(TArgs...)>;

    explicit CoroutineFuture(Func func, TArgs... args)
        : _func(std::move(func)), _params(std::move(args)...) {}
    ~CoroutineFuture() override { ReleaseEnumerator(); }

protected:
    void OnRun() override { Start(std::apply(_func, _params)); }
    void OnComplete() override { CoroutineFutureBase::OnComplete(); }

private:
    Func _func;
    std::tuple<TArgs...> _params;
};

}  // namespace Basement::ZuvekFramework::Futures::Coroutine
