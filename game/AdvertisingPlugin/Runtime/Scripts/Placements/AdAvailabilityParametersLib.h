#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdAvailabilityParameter.h"

namespace Modules::Advertising {

// The registry of availability rules by module and name; a rule registered again under the same
// module and name replaces the earlier one.
class AdAvailabilityParametersLib {
public:
    using Parameter = General::Abstraction::AdAvailabilityParameter;

    void Add(const Parameter& availabilityParameter);
    void Add(const std::vector<Parameter>& availabilityParameters);
    // Throws std::invalid_argument for a module or name never registered.
    const Parameter& GetAdAvailabilityParameter(General::Abstraction::AdModule adModule,
                                                const std::string& key) const;
    bool Contains(General::Abstraction::AdModule adModule, const std::string& key) const;

private:
    std::map<General::Abstraction::AdModule, std::map<std::string, Parameter>> adParameters;
};

}  // namespace Modules::Advertising
