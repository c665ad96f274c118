#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// The tracking permission the user gave.
enum class UserAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::UserAuthorizationStatus, "Modules.General.Abstraction",
                     "UserAuthorizationStatus");
