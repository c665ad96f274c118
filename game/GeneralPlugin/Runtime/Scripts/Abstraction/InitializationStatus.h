#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// How a service start-up ended; Warning lets the start-up queue go on.
enum class InitializationStatus { None = 0, Success = 1, Failed = 2, Warning = 3, Skipped = 4 };

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::InitializationStatus, "Modules.General.Abstraction",
                     "InitializationStatus");
