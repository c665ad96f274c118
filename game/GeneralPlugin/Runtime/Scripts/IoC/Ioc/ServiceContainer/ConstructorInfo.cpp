/*
 * Formats a constructor's signature from the full names of its parameter types.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ConstructorInfo.h"

namespace Modules::General::Ioc {

std::string ConstructorInfo::ToString() const {
    std::string text = "Void .ctor(";
    bool first = true;
    for (Type parameter : GetParameters()) {
        // The separator precedes each parameter but the first, so an empty list gives "Void
        // .ctor()".
        if (!first) {
            text += ", ";
        }
        first = false;
        text += parameter.FullName();
    }
    text += ')';
    return text;
}

}  // namespace Modules::General::Ioc
