#pragma once

#include "engine/scene/Transform.h"

namespace Modules::General::HelperClasses::InternalSingleton {

// The persistent scene object "AutoSingletons" under which singletons created on demand live,
// shared by every singleton type.
class AutoSingletonsRoot {
public:
    static constexpr const char* autocreateRooName = "AutoSingletons";

    // Found by name or created (and kept across scene loads) when the cached one is gone.
    static engine::Transform* Get();
};

}  // namespace Modules::General::HelperClasses::InternalSingleton
