/*
 * Joins the shared Updater on enable and leaves it on disable; each pass writes an absolute
 * rotation, ignoring the time step, so no drift builds up.
 */
#include "game/Scripts/Game/TobbleModule/Face/SlabberController.h"

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

namespace Qel::Game::Face {

void SlabberController::OnEnable() {
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void SlabberController::OnDisable() {
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

void SlabberController::CustomUpdate(float) {
    GetTransform().SetEulerAngles(engine::Vector3(0.0f, 0.0f, -90.0f));
}

}  // namespace Qel::Game::Face
