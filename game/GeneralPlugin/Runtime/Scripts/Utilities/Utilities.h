#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Utilities {

// Names the Android class of the SDK's utility calls (ZkAndroidJavaSingletone<Utilities>).
class Utilities {};

}  // namespace Modules::General::Utilities

ENGINE_REGISTER_TYPE(Modules::General::Utilities::Utilities, "Modules.General.Utilities", "Utilities");
