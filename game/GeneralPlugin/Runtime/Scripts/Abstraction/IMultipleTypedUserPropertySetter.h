/*
 * Declares a setter that takes one name and value pair together with a list of service types, so a
 * single call can address several back-ends. Both strings are const references, so work put off
 * until later needs its own copies.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Abstraction {

// Sets a user property on the back-ends of the given types.
class IMultipleTypedUserPropertySetter {
public:
    virtual ~IMultipleTypedUserPropertySetter() = default;

    virtual void SetUserProperty(const std::vector<Ioc::Type>& serviceTypes, const std::string& propertyName,
                                 const std::string& propertyValue) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IMultipleTypedUserPropertySetter,
                     "Modules.General.Abstraction", "IMultipleTypedUserPropertySetter");
