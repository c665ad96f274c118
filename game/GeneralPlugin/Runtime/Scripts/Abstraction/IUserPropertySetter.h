/*
 * Declares a setter for one name and value pair. Unlike the typed setters it takes no service
 * type, so the caller does not choose the target.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Sets a user property.
class IUserPropertySetter {
public:
    virtual ~IUserPropertySetter() = default;

    virtual void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IUserPropertySetter, "Modules.General.Abstraction",
                     "IUserPropertySetter");
