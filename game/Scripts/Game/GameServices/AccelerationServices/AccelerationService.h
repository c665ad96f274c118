#pragma once

#include "engine/base/Type.h"
#include "engine/math/Vector3.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"

namespace Game::GameServices::AccelerationServices {

// Turns the device's accelerometer into a tilt direction on every UPDATE pass; the character
// root tilts gravity with it beyond the threshold.
class AccelerationService : public Basement::ZuvekFramework::AppEngine::LoopBehaviour {
public:
    static constexpr float Threshold = 3.0f;
    static constexpr float Speed = 30.0f;

    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return {103, Modules::General::Ioc::TypeOf<AccelerationService>()};
    }

    AccelerationService();

    engine::Vector3 GetDirection() const noexcept { return direction; }

    engine::Vector3 direction{0.0f, 0.0f, 0.0f};

private:
    void OnUpdate();
};

}  // namespace Game::GameServices::AccelerationServices

ENGINE_REGISTER_TYPE(Game::GameServices::AccelerationServices::AccelerationService,
                     "Game.GameServices.AccelerationServices", "AccelerationService");
