/*
 * Describes one ad placement: its module, its name, the keys of its availability parameters and a
 * checker delegate. The class only stores these and hands them out; it neither resolves the keys
 * nor runs the checker. There are no setters, so a placement is configured entirely through a
 * constructor.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"

namespace Modules::General::Abstraction {

// A named placement of one ad module, optionally built on an existing placement of the same module.
class AdPlacementModel {
public:
    using Checker = engine::Delegate<bool(const std::string&)>;

    // For a placement that stands alone: it forwards to the longer constructor with an empty
    // existing name, so ExistedPlacementName() returns an empty string.
    AdPlacementModel(AdModule module, std::string name, std::vector<std::string> keys, Checker checker)
        : AdPlacementModel(module, std::move(name), {}, std::move(keys), std::move(checker)) {}
    // The arguments are taken by value and moved into the members, so a caller that passes
    // temporaries pays for no extra copy of the strings or the key list.
    AdPlacementModel(AdModule module, std::string name, std::string existedName,
                     std::vector<std::string> keys, Checker checker)
        : placementModule(module),
          placementName(std::move(name)),
          existedPlacementName(std::move(existedName)),
          availabilityParametersKeys(std::move(keys)),
          placementAvailabilityChecker(std::move(checker)) {}

    AdModule PlacementModule() const noexcept { return placementModule; }
    const std::string& PlacementName() const noexcept { return placementName; }
    const std::string& ExistedPlacementName() const noexcept { return existedPlacementName; }
    const std::vector<std::string>& AvailabilityParametersKeys() const noexcept {
        return availabilityParametersKeys;
    }
    // Returns the delegate itself without calling it. As with the other reference getters, the
    // reference is valid only while this model lives.
    const Checker& PlacementAvailabilityChecker() const noexcept { return placementAvailabilityChecker; }

private:
    AdModule placementModule;
    std::string placementName;
    std::string existedPlacementName;
    std::vector<std::string> availabilityParametersKeys;
    Checker placementAvailabilityChecker;
};

}  // namespace Modules::General::Abstraction
