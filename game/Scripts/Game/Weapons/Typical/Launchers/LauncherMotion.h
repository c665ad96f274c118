#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Game::Weapons::Typical::Launchers {

// One running recoil or gate motion of a launcher: each UPDATE pass for `duration` seconds of game
// time it moves the transform from its start back by `xDelta` along local x (by the x curve) and
// turns it up to `maxAngle` degrees about the screen axis (by the rotation curve). Nothing is
// restored at the end; the curves bring the part back. Starting again first ends the running one;
// so does destroying the motion.
class LauncherMotion {
public:
    LauncherMotion() = default;
    LauncherMotion(const LauncherMotion&) = delete;
    LauncherMotion& operator=(const LauncherMotion&) = delete;
    ~LauncherMotion() { End(); }

    // xDelta or maxAngle 0 or less leaves that part of the motion out.
    void Start(const engine::Ref<engine::Transform>& transform, float duration, float xDelta,
               const engine::AnimationCurve& xCurve, float maxAngle,
               const engine::AnimationCurve& rotationCurve);
    // Stops the motion before its next frame; the transform stays where the last frame put it.
    void End();
    bool Running() const;

private:
    Basement::ZuvekFramework::Futures::IFuturePtr routine;
};

}  // namespace Game::Weapons::Typical::Launchers
