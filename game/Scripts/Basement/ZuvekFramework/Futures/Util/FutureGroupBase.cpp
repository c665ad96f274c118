/*
 * Keeps the children a group still waits for and ends the group in one of two ways. Either the
 * children finish one by one and OnChildFinished takes them off until none is left, or Complete or
 * Cancel ends the group early and Finish passes that on to those remaining.
 */
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/FutureGroupBase.h"

#include <algorithm>
#include <utility>

namespace Basement::ZuvekFramework::Futures::Util {

// Children can outlive the group, and their listener points at it without owning it.
FutureGroupBase::~FutureGroupBase() {
    for (auto& child : _futures) {
        child->RemoveListener(ChildListener());
    }
}

// Null entries are skipped here, whereas AddFuture throws for one.
void FutureGroupBase::AddAll(const std::vector<IFuturePtr>& futures) {
    for (const auto& future : futures) {
        if (future) {
            AddFuture(future);
        }
    }
}

void FutureGroupBase::AddFuture(IFuturePtr future) {
    if (!future) {
        throw engine::ArgumentNullException("future");
    }
    if (_isRun || _isDone || _isCancelled || future->isDone() || future->isCancelled()) {
        return;
    }
    _futures.push_back(std::move(future));
}

void FutureGroupBase::FinishAsDone() {
    _isDone = true;
    _isRun = false;
    CallHandlers();
    CallFinalizeHandlers();
}

void FutureGroupBase::OnChildFinished(IFuture* child) {
    auto found =
        std::find_if(_futures.begin(), _futures.end(), [child](const auto& f) { return f.get() == child; });
    // A child the group no longer holds (the group finished meanwhile) must not finish it again.
    if (found == _futures.end()) {
        return;
    }
    auto self = Self();
    child->RemoveListener(ChildListener());
    _futures.erase(found);
    if (_futures.empty()) {
        FinishAsDone();
    } else {
        OnChildLeft();
    }
}

void FutureGroupBase::Complete(bool external) {
    Finish(false, external);
}

void FutureGroupBase::Cancel() {
    Finish(true, false);
}

void FutureGroupBase::Finish(bool cancel, bool external) {
    if (_isPromise || _isCancelled || _isDone) {
        return;
    }
    auto self = Self();
    if (cancel) {
        _isCancelled = true;
    } else {
        _isExternal = external;
        _isDone = true;
    }
    _isRun = false;
    // The list is emptied and each listener removed before a child is finished, so no child
    // reports back to OnChildFinished and the group's own listeners are called once, after the
    // children.
    auto children = std::exchange(_futures, {});
    for (auto& child : children) {
        if (child->isPromise()) {
            throw engine::Exception("future.isPromise == true");
        }
        // Children get their listener only during the group's run, so one that finished before
        // that is still listed.
        if (child->isDone() || child->isCancelled()) {
            continue;
        }
        child->RemoveListener(ChildListener());
        if (cancel) {
            child->Cancel();
        } else {
            child->Complete(external);
        }
    }
    CallHandlers();
    CallFinalizeHandlers();
}

// Either finish leaves _futures empty, so a reused group has to be filled again; run as it is, it
// would be done at once.
bool FutureGroupBase::Reuse() {
    if (!_isDone && !_isCancelled) {
        return false;
    }
    _isCancelled = false;
    _isDone = false;
    _isRun = false;
    return true;
}

}  // namespace Basement::ZuvekFramework::Futures::Util
