#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidTarget.h"

namespace Modules::General {

// Facts about the native platform fixed when the application was built. The start-up queue reads
// the store target to pick which services run on this build.
class PlatformInfo {
public:
    // The build's store target, as the application reports it (Google Play for this game).
    static General::AndroidTarget AndroidTarget() noexcept;
};

}  // namespace Modules::General
