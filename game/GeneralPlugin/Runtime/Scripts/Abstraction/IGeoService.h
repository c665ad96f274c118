/*
 * Starts the country lookup with a statistics manager and reports through a callback that takes a
 * bool. The interface has no getter for the country itself.
 */
#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

class IStatisticsManager;

// The geo lookup of the player's country.
class IGeoService {
public:
    virtual ~IGeoService() = default;

    virtual void Initialize(IStatisticsManager& statisticsManager,
                            engine::Delegate<void(bool)> onComplete) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IGeoService, "Modules.General.Abstraction",
                     "IGeoService");
