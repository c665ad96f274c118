#pragma once

#include <string>
#include <vector>

namespace Modules::Firebase::AdRevenue {

// A group of countries and its revenue thresholds (US dollars, any order).
struct CountryGroup {
    std::vector<std::string> CountryCode;
    std::vector<float> RevenueValue;
};

}  // namespace Modules::Firebase::AdRevenue
