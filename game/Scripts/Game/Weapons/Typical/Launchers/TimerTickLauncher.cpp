/*
 * Launch resets the elapsed sum, takes a first interval and starts an update loop that counts the
 * wait down and calls OnAfterTick when it runs out. NextInterval feeds both the start and the
 * loop, and its false result ends the ticking.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/TimerTickLauncher.h"

#include <algorithm>

#include "engine/scene/DeadlineSlack.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"

namespace Game::Weapons::Typical::Launchers {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::UpdateLoopFuture;

TimerTickLauncher::~TimerTickLauncher() {
    // The loop's callback captures this, so it must not outlive the launcher.
    Cancel();
}

void TimerTickLauncher::Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& config) {
    weaponConfig = config;
}

void TimerTickLauncher::Launch(bool /*isRevert*/) {
    Cancel();
    elapsed = 0.0;
    if (!NextInterval()) {
        return;
    }
    ticks = FutureUtils::UpdateLoop([this](UpdateLoopFuture* future) {
        waitLeft -= engine::Time::DeltaTime();
        if (waitLeft > static_cast<float>(engine::DeadlineSlack)) {
            return;
        }
        // One tick at most per update: the next wait starts afresh, and time overshot by a long
        // frame is not carried over.
        OnAfterTick();
        if (!NextInterval()) {
            future->Complete();
        }
    });
    ticks->Run();
}

bool TimerTickLauncher::NextInterval() {
    // The sum holds the intervals already handed out, the current one included. With a total of
    // 0.25 and intervals of 0.1, it allows starts at 0, 0.1 and 0.2, so the third tick falls at
    // about 0.3.
    if (elapsed >= static_cast<double>(totalTime)) {
        return false;
    }
    const float fraction =
        totalTime > 0.0f ? static_cast<float>(elapsed / static_cast<double>(totalTime)) : 1.0f;
    const float interval = std::max(animationCurve.Evaluate(fraction), MinInterval);
    elapsed += static_cast<double>(interval);
    waitLeft = interval;
    return true;
}

void TimerTickLauncher::Cancel() {
    if (ticks != nullptr) {
        // The member is emptied first, so IsTicking is already false while the loop is being
        // cancelled.
        auto running = std::move(ticks);
        ticks = nullptr;
        if (!running->isFinished()) {
            running->Cancel();
        }
    }
}

void TimerTickLauncher::Drop() {
    Cancel();
    LauncherBase::Drop();
}

}  // namespace Game::Weapons::Typical::Launchers
