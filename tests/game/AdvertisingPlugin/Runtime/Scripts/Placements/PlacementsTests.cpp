/*
 * Checks how ad placements decide whether an ad may be shown, and how rewarded-video settings
 * follow the player's level. A placement holds prioritised rules and an optional checker; the
 * controller stores placements by module and name, while the builder makes them from models with
 * rules looked up in a registry. The tests give the rules references to local flags, so flipping a
 * flag changes the answer of a placement already built. The list of asked names then shows the
 * order and where the evaluation stopped. The rewarded-video controller is tested apart, with no
 * rules involved.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/AdvertisingPlugin/Runtime/Scripts/AbTest/AdsRewardedVideoPlacementsController.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdAvailabilityParametersLib.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdPlacementBuilder.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdPlacementsController.h"

namespace {

namespace A = Modules::General::Abstraction;
using A::AdModule;
using A::RewardedVideoShowingAdsState;
using Modules::Advertising::AdAvailabilityParametersLib;
using Modules::Advertising::AdPlacementBuilder;
using Modules::Advertising::AdPlacementsController;
using Modules::Advertising::AdPlacementSpec;
using Parameter = A::AdAvailabilityParameter;

// Rules that answer what the test says and write down that they were asked.
struct CountingRules {
    // The rule keeps a reference to the caller's flag and a pointer to this object, so both must
    // outlive each placement that holds the rule; the name is copied. Pass a named bool, because a
    // temporary would be gone by the time the rule is asked.
    Parameter Rule(AdModule module, const std::string& name, int priority, const bool& answer) {
        return Parameter(module, name, Parameter::Check([this, name, &answer](const std::string&) {
                             asked.push_back(name);
                             return answer;
                         }),
                         priority);
    }
    std::vector<std::string> asked;
};

TEST(AdPlacementsTest, RulesRunInPriorityOrderStableAndTheFirstFalseStops) {
    CountingRules rules;
    bool yes = true;
    bool no = false;
    bool check = true;
    // Given as 5, 0, 0, -3, the rules run as -3, 0, 0, 5: lower numbers first, and a before b
    // because equal priorities keep their given order. The checker comes last and receives the
    // placement's name.
    const AdPlacementSpec ordered(
        AdModule::Interstitial, "P",
        {rules.Rule(AdModule::Interstitial, "late", 5, yes), rules.Rule(AdModule::Interstitial, "a", 0, yes),
         rules.Rule(AdModule::Interstitial, "b", 0, yes),
         rules.Rule(AdModule::Interstitial, "first", -3, yes)},
        AdPlacementSpec::Checker([&](const std::string& placement) {
            rules.asked.push_back("check " + placement);
            return check;
        }));
    EXPECT_TRUE(ordered.IsAvailable());
    EXPECT_EQ(rules.asked, (std::vector<std::string>{"first", "a", "b", "late", "check P"}));

    rules.asked.clear();
    const AdPlacementSpec stopped(
        AdModule::Interstitial, "Q",
        {rules.Rule(AdModule::Interstitial, "a", 0, no), rules.Rule(AdModule::Interstitial, "b", 1, yes)},
        AdPlacementSpec::Checker([&](const std::string&) {
            rules.asked.push_back("check");
            return true;
        }));
    EXPECT_FALSE(stopped.IsAvailable());
    // Rule b and the checker are absent from the list, so one false ends the evaluation before
    // either is asked.
    EXPECT_EQ(rules.asked, std::vector<std::string>{"a"});
    check = false;
    EXPECT_FALSE(ordered.IsAvailable());
    // The rules still say yes while the checker says no, so the answer by config leaves the
    // checker out.
    EXPECT_TRUE(ordered.IsAvailableByConfig());
}

TEST(AdPlacementsTest, ADerivedPlacementCopiesTheBaseRulesWhenBuiltAndChecksBothCheckers) {
    CountingRules rules;
    bool baseRule = true;
    bool ownRule = true;
    bool baseCheck = true;
    bool ownCheck = true;
    AdPlacementsController placements;
    placements.AddPlacement(AdPlacementSpec(
        AdModule::Interstitial, "Base", {rules.Rule(AdModule::Interstitial, "base", 0, baseRule)},
        AdPlacementSpec::Checker([&](const std::string&) { return baseCheck; })));
    const AdPlacementSpec derived("Child", *placements.GetPlacement(AdModule::Interstitial, "Base"),
                                  {rules.Rule(AdModule::Interstitial, "own", -1, ownRule)},
                                  AdPlacementSpec::Checker([&](const std::string&) { return ownCheck; }));
    // Replacing the base later leaves the copy alone.
    placements.AddPlacement(AdPlacementSpec(AdModule::Interstitial, "Base", {}));
    EXPECT_EQ(derived.PlacementModule(), AdModule::Interstitial);
    EXPECT_TRUE(derived.IsAvailable());
    // Own and copied rules are sorted together: own at -1 runs before base at 0.
    EXPECT_EQ(rules.asked, (std::vector<std::string>{"own", "base"}));
    // Each flag is false alone and then put back, which proves that either of the two rules or two
    // checkers can refuse by itself.
    for (bool* flag : {&baseRule, &ownRule, &baseCheck, &ownCheck}) {
        *flag = false;
        EXPECT_FALSE(derived.IsAvailable());
        *flag = true;
    }
}

TEST(AdPlacementsTest, UnknownInterstitialPlacementsUseAStoredCopyOfDefaultOthersAreRefused) {
    CountingRules rules;
    bool yes = true;
    AdPlacementsController placements;
    placements.AddPlacement(AdPlacementSpec(AdModule::Interstitial, "Default",
                                            {rules.Rule(AdModule::Interstitial, "d", 0, yes)}));
    // The rule of Default answers yes, so the unknown name is available; asking also stores the
    // copy that the next lines fetch.
    EXPECT_TRUE(placements.IsAdModuleByPlacementAvailable(AdModule::Interstitial, "AfterResult"));
    ASSERT_NE(placements.GetPlacement(AdModule::Interstitial, "AfterResult"), nullptr);
    EXPECT_EQ(
        placements.GetPlacement(AdModule::Interstitial, "AfterResult")->AdAvailabilityParameters().size(),
        1u);
    // Only the interstitials fall back; a module without placements answers false.
    placements.AddPlacement(
        AdPlacementSpec(AdModule::Banner, "Default", {rules.Rule(AdModule::Banner, "d", 0, yes)}));
    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(AdModule::Banner, "Other"));
    EXPECT_EQ(placements.GetPlacement(AdModule::Banner, "Other"), nullptr);
    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default"));
    // Default exists for interstitials, yet asking by config for an unknown name does not fall
    // back to it.
    EXPECT_FALSE(placements.IsAdModuleByPlacementConfigAvailable(AdModule::Interstitial, "Never"));
}

TEST(AdPlacementsTest, TheRegistryReplacesADuplicateAndTheBuilderNamesAMissingBase) {
    CountingRules rules;
    bool yes = true;
    bool no = false;
    AdAvailabilityParametersLib lib;
    lib.Add(rules.Rule(AdModule::Banner, "Default", 0, yes));
    lib.Add(rules.Rule(AdModule::Banner, "Default", 0, no));
    AdPlacementsController placements;
    const AdPlacementBuilder builder(lib, placements);
    const auto plain =
        builder.CreatePlacementSpec(A::AdPlacementModel(AdModule::Banner, "B", {"Default"}, {}));
    // False shows that the second rule took the place of the first under the same module and name;
    // had the first been kept alone, this would be true.
    EXPECT_FALSE(plain.IsAvailable());
    EXPECT_THROW(lib.GetAdAvailabilityParameter(AdModule::Banner, "Nope"), std::invalid_argument);
    // Default is registered for banners, so the same name under another module is still not found.
    EXPECT_THROW(lib.GetAdAvailabilityParameter(AdModule::Interstitial, "Default"), std::invalid_argument);
    try {
        builder.CreatePlacementSpec(A::AdPlacementModel(AdModule::Banner, "New", "Missing", {"Default"}, {}));
        FAIL() << "a missing base must fail";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Banner placement with name New doesn't exist");
    }
}

TEST(AdsRewardedVideoPlacementsTest, TheDefaultPatternByLevelAndTheTwoErrors) {
    const Modules::Advertising::AdsRewardedVideoPlacementsController controller(
        {{"Ticket", Modules::Advertising::AdsRewardedVideoPlacementsController::DefaultRewardSettings()}});
    using S = RewardedVideoShowingAdsState;
    const std::vector<S> expected{S::None,     S::FreeReward, S::None,     S::Rewarded,
                                  S::Rewarded, S::None,       S::Rewarded, S::None};
    // Levels count from 1 and the table from 0: level 4 reads expected[3], Rewarded.
    for (int level = 1; level <= 8; ++level) {
        const auto settings = controller.GetPlacementSettings("Ticket", level);
        EXPECT_EQ(settings.showAdsState, expected[static_cast<std::size_t>(level - 1)]) << level;
        EXPECT_FLOAT_EQ(settings.reward, 50.0F);
    }
    const auto message = [&](const std::string& placement, int level) {
        try {
            controller.GetPlacementSettings(placement, level);
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // A known placement with level 0 fails on the level, and an unknown one with the usable level
    // 3 fails on its name.
    EXPECT_EQ(message("Ticket", 0), "Not valid level for Ticket");
    EXPECT_EQ(message("Chest", 3), "Placement Chest is not valid");
}

}  // namespace
