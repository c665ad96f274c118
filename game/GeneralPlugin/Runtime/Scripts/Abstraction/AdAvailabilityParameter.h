/*
 * Bundles an ad module, a name, a priority and a callable rule into one value that is fixed after
 * construction except by assignment. Asking for availability forwards the placement name to the
 * rule and returns its answer.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/base/Delegate.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"

namespace Modules::General::Abstraction {

// A named availability rule of one ad module, checked per placement.
class AdAvailabilityParameter {
public:
    using Check = engine::Delegate<bool(const std::string&)>;

    AdAvailabilityParameter(AdModule module, std::string name, Check rule, int rulePriority = 0)
        : parameterModule(module),
          parameterName(std::move(name)),
          priority(rulePriority),
          check(std::move(rule)) {}

    AdModule ParameterModule() const noexcept { return parameterModule; }
    const std::string& ParameterName() const noexcept { return parameterName; }
    // Only stored here: IsAvailable does not consult it, so any ordering by priority is up to the
    // code that holds the parameters.
    int Priority() const noexcept { return priority; }
    bool IsAvailable(const std::string& placement) const { return check(placement); }

private:
    AdModule parameterModule;
    std::string parameterName;
    int priority;
    Check check;
};

}  // namespace Modules::General::Abstraction
