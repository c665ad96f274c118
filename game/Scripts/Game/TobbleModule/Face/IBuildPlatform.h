#pragma once

#include "game/Scripts/Game/BuildEnvironment/PlatformType.h"

namespace Game::TobbleModule {

// What the character's face asks of the build environment service (game_meta_services, above the
// character's library), reached through GameServices::ServiceContract<IBuildPlatform>.
class IBuildPlatform {
public:
    virtual ~IBuildPlatform() = default;

    // The registered service's platform; Android when none is registered.
    virtual BuildEnvironment::PlatformType Platform() const = 0;
};

}  // namespace Game::TobbleModule
