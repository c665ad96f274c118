/*
 * Spins an object from an update loop that runs until it is cancelled or the object is gone. At
 * most one loop is held in rotation: Launch cancels the previous one first, and Drop and the
 * destructor cancel it too.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/RotatingObjectLauncher.h"

#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"

namespace Game::Weapons::Typical::Launchers {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::UpdateLoopFuture;

RotatingObjectLauncher::~RotatingObjectLauncher() {
    Cancel();
}

void RotatingObjectLauncher::Launch(bool isRevert) {
    Cancel();
    // A durationByTurn of 2 gives -2 per frame, or +2 when mirrored.
    const float step = isRevert ? durationByTurn : -durationByTurn;
    engine::Ref<engine::GameObject> turned = rotatedObject;
    // The object and the step are captured by value, so later changes to the fields take effect at
    // the next Launch.
    rotation = FutureUtils::UpdateLoop([turned, step](UpdateLoopFuture* future) {
        engine::GameObject* object = turned.Get();
        if (object == nullptr) {
            future->Complete();
            return;
        }
        engine::Transform& transform = object->GetTransform();
        engine::Vector3 angles = transform.EulerAngles();
        angles.z += step;
        transform.SetEulerAngles(angles);
    });
    rotation->Run();
}

void RotatingObjectLauncher::Cancel() {
    if (rotation != nullptr) {
        // The member is emptied before Cancel is called on the local handle, so it never refers to
        // a future being cancelled.
        auto running = std::move(rotation);
        rotation = nullptr;
        if (!running->isFinished()) {
            running->Cancel();
        }
    }
}

void RotatingObjectLauncher::Drop() {
    Cancel();
    LauncherBase::Drop();
}

void RotatingObjectLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(rotatedObject);
}

}  // namespace Game::Weapons::Typical::Launchers
