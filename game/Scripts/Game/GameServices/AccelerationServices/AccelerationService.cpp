/*
 * Samples the device's acceleration on the update loop and keeps it as a direction in the plane.
 */
#include "game/Scripts/Game/GameServices/AccelerationServices/AccelerationService.h"

#include "engine/input/Input.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Game::GameServices::AccelerationServices {

using Basement::ZuvekFramework::AppEngine::Loops;

AccelerationService::AccelerationService() {
    LoopOn(
        Loops::UPDATE, [this] { OnUpdate(); }, false);
}

void AccelerationService::OnUpdate() {
    const engine::Vector3 acceleration = engine::Input::Acceleration();
    // Each update overwrites the last value with no smoothing; x and y are scaled by Speed and z
    // is dropped.
    direction = engine::Vector3(acceleration.x * Speed, acceleration.y * Speed, 0.0f);
}

}  // namespace Game::GameServices::AccelerationServices
