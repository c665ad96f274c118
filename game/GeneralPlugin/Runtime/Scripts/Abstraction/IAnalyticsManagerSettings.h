/*
 * Hands over the list of analytics back-ends in the form that IAnalyticsProcessor::Initialize
 * takes. The vector is returned by value, so editing it does not change the settings.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

class IAnalyticsService;

// The analytics back-ends to start, registered at start-up.
class IAnalyticsManagerSettings {
public:
    virtual ~IAnalyticsManagerSettings() = default;

    virtual std::vector<std::shared_ptr<IAnalyticsService>> Services() const = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAnalyticsManagerSettings, "Modules.General.Abstraction",
                     "IAnalyticsManagerSettings");
