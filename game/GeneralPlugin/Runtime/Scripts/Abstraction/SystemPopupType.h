#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Which of the two privacy system popups.
enum class SystemPopupType { None = 0, First = 1, Second = 2 };

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::SystemPopupType, "Modules.General.Abstraction",
                     "SystemPopupType");
