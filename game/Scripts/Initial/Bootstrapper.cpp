/*
 * Awake adds the base scene beside the loaded ones, replacing none.
 */
#include "game/Scripts/Initial/Bootstrapper.h"

#include "engine/scene/SceneManager.h"

namespace Initial {

void Bootstrapper::Awake() {
    engine::SceneManager::LoadScene(BaseScene, engine::LoadSceneMode::Additive);
}

}  // namespace Initial
