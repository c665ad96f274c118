/*
 * Presents an ad network as a startable service that tells whether the current platform supports
 * it, gives its name and lists the IEventAds objects of its ad formats. Start-up, consent and the
 * result event come from IInitializable.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializable.h"

namespace Modules::General::Abstraction {

class IEventAds;

// One ad network.
class IAdvertisingService : public virtual IInitializable {
public:
    virtual bool IsSupportedByCurrentPlatform() const = 0;
    virtual std::string ServiceName() const = 0;
    virtual std::vector<std::shared_ptr<IEventAds>> SupportedAdsModules() const = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAdvertisingService, "Modules.General.Abstraction",
                     "IAdvertisingService", Modules::General::Abstraction::IInitializable);
