/*
 * Starts a scale tween on the referenced transform and returns at once; no handle to the tween is
 * kept, so this class cannot cancel it.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/ScaleLauncher.h"

#include "engine/async/Tweens.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

void ScaleLauncher::Launch(bool /*isRevert*/) {
    if (engine::Transform* scaled = transformToScale.Get()) {
        engine::Tweens::Scale(scaled, targetScale, scaleDuration);
    }
}

void ScaleLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(transformToScale);
}

}  // namespace Game::Weapons::Typical::Launchers
