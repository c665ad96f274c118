#pragma once

#include <memory>
#include <unordered_map>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Abstraction {

class IAbTestData;

// The A/B test service's configuration, registered by the application before the start-up queue
// runs: the manifest request's time-out and the typed test-data objects the service fills.
class IAbTestServiceSettings {
public:
    virtual ~IAbTestServiceSettings() = default;

    using TestsDataMap = std::unordered_map<Ioc::Type, std::shared_ptr<IAbTestData>>;

    // Seconds; 0 or less means no time-out.
    virtual int ManifestRequestingTimeout() const = 0;
    virtual const TestsDataMap& TestsData() const = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAbTestServiceSettings, "Modules.General.Abstraction",
                     "IAbTestServiceSettings");
