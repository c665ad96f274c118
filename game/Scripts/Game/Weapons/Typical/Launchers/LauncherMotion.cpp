/*
 * Drives one part of a weapon through an update-loop future. Start copies the settings and the
 * part's current position into a shared state, and each pass adds the frame time, evaluates the
 * curves at the progress and writes the local position and rotation. End cancels the loop, and the
 * destructor calls it too.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherMotion.h"

#include <algorithm>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"

namespace Game::Weapons::Typical::Launchers {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::UpdateLoopFuture;

void LauncherMotion::Start(const engine::Ref<engine::Transform>& transform, float duration, float xDelta,
                           const engine::AnimationCurve& xCurve, float maxAngle,
                           const engine::AnimationCurve& rotationCurve) {
    // Ended first, so two loops never write the same motion's transform.
    End();
    struct Motion {
        engine::Ref<engine::Transform> transform;
        float duration, xDelta, maxAngle;
        engine::AnimationCurve xCurve, rotationCurve;
        engine::Vector3 start, end;
        engine::Quaternion endRotation;
        float elapsed = 0.0f;
    };
    engine::Transform* target = transform.Get();
    // Read at each Start, so the motion is measured from where the part is at that moment. An
    // unset transform gets a default vector here, and the loop completes when it finds no
    // transform.
    const engine::Vector3 start = target != nullptr ? target->LocalPosition() : engine::Vector3();
    auto motion = std::make_shared<Motion>(
        Motion{transform, duration, xDelta, maxAngle, xCurve, rotationCurve, start,
               start - engine::Vector3(xDelta, 0.0f, 0.0f), engine::Quaternion::EulerZ(maxAngle)});
    // The callback holds the shared state and not `this`, so the elapsed time survives between
    // passes and later changes to the launcher's settings do not reach a running motion.
    routine = FutureUtils::UpdateLoop([motion](UpdateLoopFuture* future) {
        Motion& m = *motion;
        engine::Transform* moved = m.transform.Get();
        // Tested before the time is added, so the pass that crosses the end still moves the part.
        // With a duration of 0.1 and frames of 0.04, t is 0.4, 0.8 and 1.2, and the fourth pass
        // completes.
        if (m.elapsed > m.duration || moved == nullptr) {
            future->Complete();
            return;
        }
        m.elapsed += engine::Time::DeltaTime();
        // A duration of 0 goes straight to the end of the curves instead of dividing by zero.
        const float t = m.duration > 0.0f ? m.elapsed / m.duration : 1.0f;
        if (m.xDelta > 0.0f) {
            // From x 0.5 with an xDelta of 0.2 the end is 0.3, so a curve value of 0.5 puts the
            // part at 0.4.
            moved->SetLocalPosition(m.start +
                                    (m.end - m.start) * std::clamp(m.xCurve.Evaluate(t), 0.0f, 1.0f));
        }
        if (m.maxAngle > 0.0f) {
            // The turn starts from no rotation, not from the part's own, so a curve value of 0
            // sets the local rotation to identity.
            moved->SetLocalRotation(
                engine::Quaternion::Slerp(engine::Quaternion::Identity(), m.endRotation,
                                          std::clamp(m.rotationCurve.Evaluate(t), 0.0f, 1.0f)));
        }
    });
    routine->Run();
}

void LauncherMotion::End() {
    if (routine != nullptr) {
        // Taken out of the member before Cancel, so Running already answers false while the cancel
        // is under way.
        auto running = std::move(routine);
        routine = nullptr;
        if (!running->isFinished()) {
            running->Cancel();
        }
    }
}

bool LauncherMotion::Running() const {
    return routine != nullptr && !routine->isFinished();
}

}  // namespace Game::Weapons::Typical::Launchers
