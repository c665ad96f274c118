#pragma once

#include "engine/base/Type.h"

namespace Modules::General {

// The store an Android build is made for.
enum class AndroidTarget { None = 0, GooglePlay = 1, Amazon = 2, Samsung = 3, Huawei = 4 };

}  // namespace Modules::General

ENGINE_REGISTER_TYPE(Modules::General::AndroidTarget, "Modules.General", "AndroidTarget");
