#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFutureBase.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace Basement::ZuvekFramework::Futures::Coroutine {

CoroutineFutureBase::~CoroutineFutureBase() {
    if (_currentFuture) {
        _currentFuture->RemoveListener(NextListener());
    }
}

bool CoroutineFutureBase::Reuse() {
    throw engine::NotSupportedException();
}

void CoroutineFutureBase::Start(FutureEnumerator enumerator) {
    _enumerator = std::move(enumerator);
    Next(nullptr);
}

void CoroutineFutureBase::ReleaseEnumerator() {
    if (!_stepping) {
        _enumerator = FutureEnumerator();
    }
}

void CoroutineFutureBase::Next(IFuture*) {
    // A yielded future that is already finished answers the registration at once; that resume is taken by
    // the loop of the call already running instead of one level deeper.
    if (_stepping) {
        _stepPending = true;
        return;
    }
    auto self = Self();
    _stepping = true;
    struct Reset {
        CoroutineFutureBase& future;
        ~Reset() {
            future._stepping = false;
            future._stepPending = false;
            // The script may have finished its own future while it ran; its frame goes only now.
            if (future.isDone() || future.isCancelled()) {
                future._enumerator = FutureEnumerator();
            }
        }
    } reset{*this};
    do {
        _stepPending = false;
        if (_isDone || _isCancelled) {
            return;
        }
        const bool yielded = _enumerator.MoveNext();
        if (_isDone || _isCancelled) {
            return;
        }
        if (!yielded) {
            Complete(false);
            return;
        }
        IFuturePtr element = _enumerator.Current();
        if (!element) {
            engine::Log::Warning("the script yielded nothing to wait on; the future stays running",
                                 "CoroutineFuture");
            return;
        }
        _currentFuture = element;
        element->AddListener(FutureCompletionState::Both, NextListener());
    } while (_stepPending);
}

void CoroutineFutureBase::OnComplete() {
    auto current = std::exchange(_currentFuture, nullptr);
    if (_isCancelled && current) {
        current->RemoveListener(NextListener());
        current->Cancel();
    }
    ReleaseEnumerator();
}

}  // namespace Basement::ZuvekFramework::Futures::Coroutine
