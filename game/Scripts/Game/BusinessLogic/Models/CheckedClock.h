#pragma once

#include "engine/base/DateTime.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IServerTimeChecker.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"

namespace Game::BusinessLogic::Models {

// The economy's clock: IServerTimeChecker.CheckedDate, or the device's UTC time while no checker
// is registered.
struct CheckedClock {
    static engine::DateTime Now() {
        const auto checker =
            Modules::General::Services::GetService<Modules::General::Abstraction::IServerTimeChecker>();
        return checker ? checker->CheckedDate() : engine::DateTime::UtcNow();
    }
};

}  // namespace Game::BusinessLogic::Models
