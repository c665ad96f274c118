/*
 * Keeps rules in a map of maps, first by module and then by name, so two modules can use the same
 * rule name independently. Both Add forms end in the same single-rule path, and the reads never
 * create entries.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdAvailabilityParametersLib.h"

#include <stdexcept>

#include "game/AdvertisingPlugin/Runtime/Scripts/AdModuleNames.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::Advertising {

void AdAvailabilityParametersLib::Add(const Parameter& availabilityParameter) {
    // Creates the module's empty map on its first rule.
    auto& rules = adParameters[availabilityParameter.ParameterModule()];
    const auto found = rules.find(availabilityParameter.ParameterName());
    if (found != rules.end()) {
        General::CustomDebug::LogWarning("Update " + AdModuleName(availabilityParameter.ParameterModule()) +
                                         " " + "placement " + availabilityParameter.ParameterName() +
                                         " availability");
        // Overwritten in place, so a reference handed out earlier by GetAdAvailabilityParameter
        // stays valid and shows the new rule.
        found->second = availabilityParameter;
        return;
    }
    rules.emplace(availabilityParameter.ParameterName(), availabilityParameter);
}

void AdAvailabilityParametersLib::Add(const std::vector<Parameter>& availabilityParameters) {
    // Added in list order, so of two entries with the same module and name the later one wins,
    // with a warning.
    for (const auto& parameter : availabilityParameters) {
        Add(parameter);
    }
}

const AdAvailabilityParametersLib::Parameter& AdAvailabilityParametersLib::GetAdAvailabilityParameter(
    General::Abstraction::AdModule adModule, const std::string& key) const {
    const auto module = adParameters.find(adModule);
    if (module == adParameters.end()) {
        // An unknown module and an unknown name fail with different messages, which shows whether
        // the whole module or just one rule is absent.
        throw std::invalid_argument("No availability rules for " + AdModuleName(adModule));
    }
    const auto rule = module->second.find(key);
    if (rule == module->second.end()) {
        throw std::invalid_argument("No availability rule " + key + " for " + AdModuleName(adModule));
    }
    return rule->second;
}

// Lets a caller test for a rule without meeting the exception of GetAdAvailabilityParameter.
bool AdAvailabilityParametersLib::Contains(General::Abstraction::AdModule adModule,
                                           const std::string& key) const {
    const auto module = adParameters.find(adModule);
    return module != adParameters.end() && module->second.contains(key);
}

}  // namespace Modules::Advertising
