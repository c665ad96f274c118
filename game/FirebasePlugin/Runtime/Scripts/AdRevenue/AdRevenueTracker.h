#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/FirebasePlugin/Runtime/Scripts/AdRevenue/AdRevenueAbTestData.h"

namespace Modules::Firebase::AdRevenue {

// Adds up the lifetime ad revenue and reports, once, the highest threshold of the player's country
// group that the total has newly reached. The work runs on the main thread, in call order.
class AdRevenueTracker : public std::enable_shared_from_this<AdRevenueTracker> {
public:
    static constexpr const char* TotalAdRevenueKey = "total_ad_revenue";
    static constexpr const char* ReachedAdRevenueKey = "reached_ad_revenue";
    static constexpr const char* CountryGroupKey = "country_group";
    static constexpr const char* CountryCodeKey = "country_code";

    using OnReached = std::function<void(const std::string& group, float reached)>;

    explicit AdRevenueTracker(const std::shared_ptr<AdRevenueAbTestData>& data);

    // Queues the revenue onto the main thread; safe from any thread.
    void AddRevenue(float revenue, const std::string& countryCode, OnReached onReached);
    // The same work, now (on the main thread).
    void AddRevenueNow(float revenue, const std::string& countryCode, const OnReached& onReached);

    std::vector<float> GetRevenueValues(const std::string& currentCountryCode);
    static std::pair<bool, float> GetLowerBound(const std::vector<float>& list, float target);
    static bool ApproximatelyEqual(float a, float b);

    float TotalRevenue() const noexcept { return totalRevenue; }
    const std::string& CountryGroupName() const noexcept { return countryGroup; }

private:
    std::shared_ptr<AdRevenueAbTestData::Groups> countriesGroups;
    std::string countryGroup;
    bool resolved = false;
    std::vector<float> revenueValues;
    float totalRevenue = 0;
    float reachedRevenue = 0;
};

}  // namespace Modules::Firebase::AdRevenue
