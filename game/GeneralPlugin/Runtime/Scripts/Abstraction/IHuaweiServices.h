#pragma once

#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"

namespace Modules::General::Abstraction {

// The advertising identifier of the Huawei store build; nothing implements it here.
class IHuaweiServices : public virtual IInitializableService {
public:
    virtual std::string GetAdvertisingIdentifier() = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IHuaweiServices, "Modules.General.Abstraction",
                     "IHuaweiServices", Modules::General::Abstraction::IInitializableService);
