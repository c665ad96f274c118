/*
 * Passes the shake settings to a LauncherMotion that does the moving; Launch starts it, and Drop
 * ends it before the base class does its own dropping.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/VibrationLauncher.h"

#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

void VibrationLauncher::Launch(bool /*isRevert*/) {
    const VibrationSettings& v = vibrationSettings;
    vibration.Start(v.vibrationTransform, v.customDuration, v.xMotionAmplitude, v.xMotionCurve,
                    v.maxRotationAngle, v.rotationCurve);
}

void VibrationLauncher::Drop() {
    vibration.End();
    LauncherBase::Drop();
}

void VibrationLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(vibrationSettings.vibrationTransform);
}

}  // namespace Game::Weapons::Typical::Launchers
