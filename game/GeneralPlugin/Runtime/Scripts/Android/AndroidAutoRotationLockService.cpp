/*
 * Creates the rotation lock only when there is more than one orientation to turn between. The
 * engine's permissions must be set before this runs.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidAutoRotationLockService.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidAutoRotationLock.h"

namespace Modules::General {

void AndroidAutoRotationLockService::InitializeService(
    Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>) {
    // Each true counts as 1: portrait plus landscape left gives 2 and creates the lock, portrait
    // alone gives 1 and creates nothing.
    const int allowed = static_cast<int>(engine::Screen::AutorotateToPortrait()) +
                        static_cast<int>(engine::Screen::AutorotateToPortraitUpsideDown()) +
                        static_cast<int>(engine::Screen::AutorotateToLandscapeLeft()) +
                        static_cast<int>(engine::Screen::AutorotateToLandscapeRight());
    if (allowed >= 2) {
        engine::GameObject::Create(LockObjectName)->AddComponent<AndroidAutoRotationLock>();
    }
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

}  // namespace Modules::General
