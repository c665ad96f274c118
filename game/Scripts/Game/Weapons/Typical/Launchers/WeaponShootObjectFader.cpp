/*
 * Walks through a list of objects with a shot counter, switching one object's active state per
 * launch.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponShootObjectFader.h"

#include <algorithm>

#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

void WeaponShootObjectFader::Launch(bool /*isRevert*/) {
    if (fadingObjects.empty()) {
        return;
    }
    const int last = static_cast<int>(fadingObjects.size()) - 1;
    // With three objects, successive shots use indices 0, 1, 2, 2 and so on.
    if (engine::GameObject* object =
            fadingObjects[static_cast<std::size_t>(std::clamp(currentShot, 0, last))].Get()) {
        object->SetActive(isFadeIn);
    }
    // The shot counts even if its object no longer exists.
    ++currentShot;
}

void WeaponShootObjectFader::Drop() {
    currentShot = 0;
    LauncherBase::Drop();
}

void WeaponShootObjectFader::ListRefs(engine::RefVisitor& refs) {
    for (auto& object : fadingObjects) {
        refs(object);
    }
}

}  // namespace Game::Weapons::Typical::Launchers
