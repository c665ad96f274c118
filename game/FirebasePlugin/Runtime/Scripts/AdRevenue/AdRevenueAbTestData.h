#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/base/OrderedDictionary.h"
#include "engine/base/Type.h"
#include "game/FirebasePlugin/Runtime/Scripts/AdRevenue/CountryGroup.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"

namespace Modules::Firebase::AdRevenue {

// The A/B record of the ad-revenue milestones: the country groups in order. The map is read-only
// (the A/B filling leaves it alone); it is the one it was made with, not a copy.
class AdRevenueAbTestData : public General::Abstraction::IAbTestData {
public:
    using Groups = engine::OrderedDictionary<std::string, CountryGroup>;

    AdRevenueAbTestData() : countriesGroups(std::make_shared<Groups>()) {}
    explicit AdRevenueAbTestData(std::shared_ptr<Groups> groups)
        : countriesGroups(groups ? std::move(groups) : std::make_shared<Groups>()) {}

    const std::shared_ptr<Groups>& CountriesGroups() const noexcept { return countriesGroups; }

private:
    std::shared_ptr<Groups> countriesGroups;
};

}  // namespace Modules::Firebase::AdRevenue

ENGINE_REGISTER_TYPE(Modules::Firebase::AdRevenue::AdRevenueAbTestData, "Modules.Firebase.AdRevenue",
                     "AdRevenueAbTestData", Modules::General::Abstraction::IAbTestData);
