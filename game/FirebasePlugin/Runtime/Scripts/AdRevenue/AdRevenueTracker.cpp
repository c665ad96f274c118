/*
 * Keeps a running revenue total in the preferences and calls back when it passes a new threshold.
 * AddRevenue moves the work to the main thread, where AddRevenueNow saves the new total, fetches
 * the thresholds of the player's country group through GetRevenueValues on first use, and picks
 * the highest one reached with GetLowerBound. The last reported threshold is saved too, so a
 * restart does not report it again.
 */
#include "game/FirebasePlugin/Runtime/Scripts/AdRevenue/AdRevenueTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <cstdio>
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"

namespace Modules::Firebase::AdRevenue {

using General::CustomDebug;
using General::CustomPreferences;

namespace {

// Compares ASCII letters without regard to case and independently of the locale, so "us" matches
// "US".
bool SameCode(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.7g", static_cast<double>(value));
    return text;
}

}  // namespace

// Total and last reported threshold carry on from the saved values. Null data leaves the groups
// null, which GetRevenueValues answers with an empty list.
AdRevenueTracker::AdRevenueTracker(const std::shared_ptr<AdRevenueAbTestData>& data)
    : countriesGroups(data ? data->CountriesGroups() : nullptr),
      totalRevenue(CustomPreferences::GetFloat(TotalAdRevenueKey, 0.0f)),
      reachedRevenue(CustomPreferences::GetFloat(ReachedAdRevenueKey, 0.0f)) {}

void AdRevenueTracker::AddRevenue(float revenue, const std::string& countryCode, OnReached onReached) {
    // The queued call owns the tracker, which therefore outlives its owner's release until the
    // call has run. It requires that the tracker is held by a shared_ptr.
    auto self = shared_from_this();
    General::Scheduler::Instance()->CallMethodFromMainThread(this, [self, revenue, countryCode, onReached] {
        self->AddRevenueNow(revenue, countryCode, onReached);
    });
}

void AdRevenueTracker::AddRevenueNow(float revenue, const std::string& countryCode,
                                     const OnReached& onReached) {
    // Written as a negation so that NaN is turned away along with zero and negative amounts; a NaN
    // would spoil the saved total for good.
    if (!(revenue > 0.0f)) {
        return;
    }
    totalRevenue += revenue;
    CustomPreferences::SetFloat(TotalAdRevenueKey, totalRevenue);
    CustomDebug::Log("Ad Revenue Tracker: total revenue " + Number(totalRevenue));
    // The lookup is done once per tracker and its result kept, even an empty one; country codes of
    // later calls are not consulted.
    if (!resolved) {
        revenueValues = GetRevenueValues(countryCode);
        resolved = true;
    }
    const auto [found, value] = GetLowerBound(revenueValues, totalRevenue);
    if (!found) {
        CustomDebug::Log("Ad Revenue Tracker: NO reached revenue out of " +
                         std::to_string(revenueValues.size()) + " values");
        return;
    }
    CustomDebug::Log("Ad Revenue Tracker: reached revenue " + Number(value));
    // Still on the threshold reported last. As that starts at 0, a threshold of 0 counts as
    // already reported.
    if (ApproximatelyEqual(value, reachedRevenue)) {
        return;
    }
    // Saved before the callback runs. Only the highest threshold is reported: with 1, 5 and 10, a
    // total going from 0.9 to 6 reports 5 and passes over 1.
    reachedRevenue = value;
    CustomPreferences::SetFloat(ReachedAdRevenueKey, reachedRevenue);
    if (onReached) {
        onReached(countryGroup, value);
    }
}

std::vector<float> AdRevenueTracker::GetRevenueValues(const std::string& currentCountryCode) {
    if (!countriesGroups) {
        return {};
    }
    if (countryGroup.empty()) {
        countryGroup = CustomPreferences::GetString(CountryGroupKey);
    }
    if (!countryGroup.empty() && countriesGroups->Find(countryGroup) == nullptr) {
        // A group the current data no longer has: look the player's group up again.
        CustomDebug::LogWarning("Ad Revenue Tracker: the stored group " + countryGroup +
                                " is not in the A/B data; looked up again");
        countryGroup.clear();
    }
    if (countryGroup.empty()) {
        // The first code stored wins over the current one, so a player who travels stays with the
        // same country.
        std::string code = CustomPreferences::GetString(CountryCodeKey);
        if (code.empty()) {
            code = currentCountryCode;
            CustomPreferences::SetString(CountryCodeKey, code);
        }
        // Groups are tried in the dictionary's order; a code listed in two groups belongs to the
        // first.
        for (const auto& [name, group] : *countriesGroups) {
            if (std::any_of(group.CountryCode.begin(), group.CountryCode.end(),
                            [&](const std::string& listed) { return SameCode(listed, code); })) {
                countryGroup = name;
                break;
            }
        }
        if (countryGroup.empty()) {
            return {};
        }
        CustomPreferences::SetString(CountryGroupKey, countryGroup);
    }
    auto* group = countriesGroups->Find(countryGroup);
    // GetLowerBound relies on ascending order. The sort works in place, on the group held in the
    // shared map.
    std::sort(group->RevenueValue.begin(), group->RevenueValue.end());
    return group->RevenueValue;
}

// Finds the largest value not above the target in an ascending list. With {1, 5, 10}, a target of
// 6 or exactly 5 gives 5, 12 gives 10, and 0.5 gives false because even the first value lies above
// it.
std::pair<bool, float> AdRevenueTracker::GetLowerBound(const std::vector<float>& list, float target) {
    if (list.empty()) {
        return {false, 0.0f};
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] > target) {
            if (i == 0) {
                return {false, 0.0f};
            }
            return {true, list[i - 1]};
        }
    }
    return {true, list.back()};
}

// The tolerance is a millionth of the larger magnitude, about 0.000005 for values near 5. The tiny
// floor keeps it above zero, so that 0 and 0 pass the strict comparison.
bool AdRevenueTracker::ApproximatelyEqual(float a, float b) {
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

}  // namespace Modules::Firebase::AdRevenue
