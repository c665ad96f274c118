#pragma once

#include <mutex>

#include "engine/base/DateTime.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IServerTimeChecker.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Game::BusinessLogic::Utils {

// The economy's clock until the network time service exists: the device's UTC time, never earlier
// than its last answer (a device clock set back does not give old dates). A start-up service
// without start-up work at order -10000, so the player models find it when they are built.
class DeviceServerTimeChecker final : public Modules::General::Abstraction::IServerTimeChecker {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            -10000, Modules::General::Ioc::TypeOf<Modules::General::Abstraction::IServerTimeChecker>());
    }

    engine::DateTime CheckedDate() override;

private:
    std::mutex lock;
    engine::DateTime last;
};

}  // namespace Game::BusinessLogic::Utils

ENGINE_REGISTER_TYPE(Game::BusinessLogic::Utils::DeviceServerTimeChecker, "Game.BusinessLogic.Utils",
                     "DeviceServerTimeChecker", Modules::General::Abstraction::IServerTimeChecker);
