#pragma once

#include <memory>

#include "engine/math/AnimationCurve.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Ticks for `totalTime` seconds of game time at intervals the curve gives over the elapsed fraction
// 0..1, never closer than 0.1 s; the last tick may come after the total time. The elapsed time is
// summed in double, so 30 intervals of 0.1 make a total of 3 (float sums fall short and tick once
// more). Drop cancels the ticking.
class TimerTickLauncher : public LauncherBase {
public:
    static constexpr float MinInterval = 0.1f;

    float totalTime = 0.0f;
    engine::AnimationCurve animationCurve;

    TimerTickLauncher() = default;
    TimerTickLauncher(const TimerTickLauncher& other)
        : LauncherBase(other), totalTime(other.totalTime), animationCurve(other.animationCurve) {}
    ~TimerTickLauncher() override;

    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void Launch(bool isRevert) override;
    void Drop() override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<TimerTickLauncher>(*this);
    }

    bool IsTicking() const { return ticks != nullptr && !ticks->isFinished(); }

protected:
    virtual void OnAfterTick() {}

    std::shared_ptr<WeaponConfig> weaponConfig;

private:
    // Takes the next interval; false when the total time is reached.
    bool NextInterval();
    void Cancel();

    Basement::ZuvekFramework::Futures::IFuturePtr ticks;
    double elapsed = 0.0;
    float waitLeft = 0.0f;
};

}  // namespace Game::Weapons::Typical::Launchers
