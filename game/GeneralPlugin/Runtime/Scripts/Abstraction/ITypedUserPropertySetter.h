#pragma once

#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Abstraction {

// Sets a user property on the back-end of one type only.
class ITypedUserPropertySetter {
public:
    virtual ~ITypedUserPropertySetter() = default;

    virtual void SetUserProperty(Ioc::Type serviceType, const std::string& propertyName,
                                 const std::string& propertyValue) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::ITypedUserPropertySetter, "Modules.General.Abstraction",
                     "ITypedUserPropertySetter");
