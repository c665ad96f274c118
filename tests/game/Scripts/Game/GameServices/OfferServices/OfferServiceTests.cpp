/*
 * Checks how the offer service picks what to show and when a cell switches on or off. The first
 * tests put predicates with fixed answers straight into the service's lists, which isolates the
 * choice by priority, exclusion and start record. The later ones add configuration entries, call
 * Initialize to get the real predicates, and then move the clock, the level or a cell between
 * queries. A query is not passive there: asking for the tab offer can itself toggle a cell, so the
 * order of the calls in a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "tests/game/Scripts/Game/GameServices/MetaServiceStandIns.h"
#include "tests/game/Scripts/Game/GameServices/OfferServices/OfferServiceFixture.h"

namespace {

using namespace OfferTesting;
namespace P = Game::GameServices::OfferServices::Predicates;

// A predicate of any place with a fixed answer; counts how often it was asked.
template <class TContract>
class Stub : public TContract {
public:
    Stub(Offer type, int priority, bool holds) : offer(type), rank(priority), answer(holds) {}
    int Priority() const override { return rank; }
    Offer OfferType() const override { return offer; }
    // The count tells a predicate that was skipped from one that was asked and said no.
    bool Check() override {
        ++checks;
        return answer;
    }

    Offer offer;
    int rank;
    bool answer;
    int checks = 0;
};

// A result screen predicate with a second answer: whether it may open at the start. It may, unless
// the test says otherwise.
class ResultStub final : public Stub<P::IResultScreenOfferPredicate> {
public:
    ResultStub(Offer type, int priority, bool holds, bool mayStart = true)
        : Stub(type, priority, holds), start(mayStart) {}
    bool CheckStart() override { return start; }
    bool start;
};
using TabStub = Stub<P::IMenuScreenWeaponCategoriesTabOfferPredicate>;
using HudStub = Stub<P::IMainUiOfferPredicate>;

// A lower number wins, and among equals the later one in the list: with two predicates at 3,
// BloodOffer beats SameWeaponOffer because it comes second. Priority only ranks predicates that
// hold, so a lone one at 99 is still chosen. In the last case the type at 1 would win over the one
// at 9, but it is excluded.
TEST_F(OfferServiceTest, SingleChoiceTakesLowestPriorityAndTheLaterOfEqualsAndSkipsExcludedTypes) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ResultStub>> predicates;
        std::vector<Offer> excluded;
        Offer expected;
    };
    const std::vector<Case> cases = {
        {"none holds", {std::make_shared<ResultStub>(Offer::CouponOffer, 1, false)}, {}, Offer::None},
        {"a single candidate whatever its priority",
         {std::make_shared<ResultStub>(Offer::CouponOffer, 1, false),
          std::make_shared<ResultStub>(Offer::RateUsOffer, 99, true)},
         {},
         Offer::RateUsOffer},
        {"the lowest priority",
         {std::make_shared<ResultStub>(Offer::SameWeaponOffer, 5, true),
          std::make_shared<ResultStub>(Offer::BloodOffer, 2, true),
          std::make_shared<ResultStub>(Offer::RateUsOffer, 7, true)},
         {},
         Offer::BloodOffer},
        {"equal priorities: the one registered last",
         {std::make_shared<ResultStub>(Offer::SameWeaponOffer, 3, true),
          std::make_shared<ResultStub>(Offer::BloodOffer, 3, true)},
         {},
         Offer::BloodOffer},
        {"an excluded type is not asked",
         {std::make_shared<ResultStub>(Offer::RateUsOffer, 9, true),
          std::make_shared<ResultStub>(Offer::GetPercentWeaponOffer, 1, true)},
         {Offer::GetPercentWeaponOffer},
         Offer::RateUsOffer},
    };
    for (const auto& c : cases) {
        // A new service without Initialize, so its list holds the stubs of this case alone.
        Offers offers;
        offers.resultScreenOffers.assign(c.predicates.begin(), c.predicates.end());
        // Having no exclusions is passed as null, not as an empty list.
        EXPECT_EQ(offers.GetResultScreenOfferType(false, c.excluded.empty() ? nullptr : &c.excluded),
                  c.expected)
            << c.name;
        for (const auto& predicate : c.predicates) {
            const bool excluded =
                std::find(c.excluded.begin(), c.excluded.end(), predicate->offer) != c.excluded.end();
            // A predicate that is not excluded is asked exactly once, whether or not it wins; an
            // excluded one is not asked at all.
            EXPECT_EQ(predicate->checks, excluded ? 0 : 1) << c.name;
        }
        // The calls above were not made for a start, so nothing may be recorded.
        EXPECT_TRUE(offers.offersShownOnStart.empty()) << c.name;
    }
}

// Unlike the single choice, equal priorities keep the order of the list here: the two at 4 come
// out as they were put in, after the one at 1. The one at 0 would lead but does not hold, and it
// takes up no place in the count.
TEST_F(OfferServiceTest, MainUiKeepsRegistrationOrderAmongEqualPrioritiesAndCutsAtTheCount) {
    service->mainUiOffers = {std::make_shared<HudStub>(Offer::TryForFreeWeaponRewardedVideoOffer, 4, true),
                             std::make_shared<HudStub>(Offer::SlotsRouletteOffer, 4, true),
                             std::make_shared<HudStub>(Offer::SpecialOffer, 1, true),
                             std::make_shared<HudStub>(Offer::BloodOffer, 0, false)};
    EXPECT_EQ(service->GetMainUiOfferType(OfferService::MaxMainUiOffersCount),
              (std::vector<Offer>{Offer::SpecialOffer, Offer::TryForFreeWeaponRewardedVideoOffer}));
    // A count above the number of holding predicates is no error: three hold, so three come back.
    EXPECT_EQ(service->GetMainUiOfferType(5),
              (std::vector<Offer>{Offer::SpecialOffer, Offer::TryForFreeWeaponRewardedVideoOffer,
                                  Offer::SlotsRouletteOffer}));
    EXPECT_TRUE(service->GetMainUiOfferType(0).empty());
}

// The start query also needs CheckStart, which the plain query ignores. An offer given at a start
// is remembered, and while it remains the best choice both queries answer None.
TEST_F(OfferServiceTest, StartOfferIsRecordedOnlyWhenItMayStartAndBlocksItUntilTheLevelChanges) {
    service->Initialize();
    auto rateUs = std::make_shared<ResultStub>(Offer::RateUsOffer, 1, true, false);
    // Assigned after Initialize, so this replaces whatever it put into the list.
    service->resultScreenOffers = {rateUs};
    EXPECT_EQ(service->GetResultScreenOfferType(true, nullptr), Offer::None);
    EXPECT_TRUE(service->offersShownOnStart.empty());
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::RateUsOffer);

    // Priority 0 puts the coupon ahead of the other predicate at 1, which still holds and so would
    // be the next best.
    auto coupon = std::make_shared<ResultStub>(Offer::CouponOffer, 0, true);
    service->resultScreenOffers = {rateUs, coupon};
    EXPECT_EQ(service->GetResultScreenOfferType(true, nullptr), Offer::CouponOffer);
    // Not the next best: nothing, until the level changes.
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::None);
    EXPECT_EQ(service->GetResultScreenOfferType(true, nullptr), Offer::None);
    // Clears the record, and the coupon can be chosen again.
    context->MessageBus().Publish(std::make_shared<OfferService::LevelChangedMessage>());
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::CouponOffer);
}

// Each phase is measured from the last toggle. A fresh cell switches on at the first evaluation
// without waiting for the 600. The first showing lasts 300, so it ends at 300; the cooldown of
// 3600 then ends at 3900. After that the last value of each list goes on applying: off at 4200, on
// at 7800.
TEST_F(OfferServiceTest, CellPhasesFollowTheCooldownAndShowingListsFromAFreshSave) {
    Add(Offer::BloodOffer, {600, 3600}, {0, 300});
    service->Initialize();
    const auto cell = Cell(Offer::BloodOffer);
    // What a toggling predicate does at each evaluation.
    const auto evaluate = [&] {
        TimeSpan interval;
        // True means the phase the cell is in has run out, so the cell changes over and the next
        // phase is timed from now.
        if (service->CheckEndOfferInterval(Offer::BloodOffer, cell->CellActivated, interval, 1.0f)) {
            cell->ActivateCell(!cell->CellActivated);
        }
        return cell->CellActivated;
    };
    struct Step {
        int at;
        bool on;
    };
    const std::vector<Step> steps = {{0, true},    {299, true},   {300, false},  {3899, false}, {3900, true},
                                     {4199, true}, {4200, false}, {7799, false}, {7800, true}};
    // The steps build on each other: the cell keeps its state between them, so they have to run in
    // rising time. The pairs one second apart pin the exact second of each change.
    for (const auto& step : steps) {
        At(step.at);
        EXPECT_EQ(evaluate(), step.on) << "at " << step.at << " s";
    }

    // The time still to run, scaled by the coefficient.
    At(7900);
    TimeSpan interval;
    // The coefficient stretches the whole phase: 300 s becomes 600, and the 100 s gone since the
    // switch at 7800 leave 500.
    EXPECT_FALSE(service->CheckEndOfferInterval(Offer::BloodOffer, true, interval, 2.0f));
    EXPECT_EQ(interval, TimeSpan::FromSeconds(500));
}

// Without any times a phase is over at once. Without an entry the answer is false with a zero
// interval, so a caller that toggles on true leaves the cell alone.
TEST_F(OfferServiceTest, EmptyPhaseListsEndAtOnceAndAMissingEntryNeverEnds) {
    Add(Offer::SpecialOffer, {}, {});
    TimeSpan interval;
    EXPECT_TRUE(service->CheckEndOfferInterval(Offer::SpecialOffer, true, interval, 1.0f));
    // Capturing starts after the first call, so the error can only come from the missing entry.
    engine::ScopedLogCapture log;
    EXPECT_FALSE(service->CheckEndOfferInterval(Offer::MasterPackOffer, false, interval, 1.0f));
    EXPECT_EQ(interval, TimeSpan());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "MasterPackOffer"));
}

// While the blocked coupon is on, the coupon stays off even though its own cooldown is zero.
// Switched on at 100 with a showing time of 3600, the blocked one still shows at 3699 and gives
// way at 3700, when one query switches both cells.
TEST_F(OfferServiceTest, CouponCycleRunsThroughTheBlockedCoupon) {
    Add(Offer::BlockedCouponOffer, {0}, {0, 3600})->Priority(1);
    Add(Offer::CouponOffer, {0}, {0})->Priority(2);
    Add(Offer::RateUsOffer, {0}, {0});
    service->Initialize();
    const auto coupon = Cell(Offer::CouponOffer);
    const auto blocked = Cell(Offer::BlockedCouponOffer);

    // A fresh save: the first evaluation switches the coupon on.
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::CouponOffer);
    EXPECT_TRUE(coupon->CellActivated);

    // The card is used: the blocked coupon shows for its showing time, then hands back.
    At(100);
    coupon->ActivateCell(false);
    blocked->ActivateCell(true);
    At(3699);
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::BlockedCouponOffer);
    EXPECT_FALSE(coupon->CellActivated);
    At(3700);
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::CouponOffer);
    EXPECT_FALSE(blocked->CellActivated);
    EXPECT_TRUE(coupon->CellActivated);
}

// The level holds back the showing and not the toggling: below level 3 the query answers None, yet
// the coupon's cell is already on. Reaching the level is then enough, with no time passing.
TEST_F(OfferServiceTest, RequiredLevelHoldsTheMenuCouponBack) {
    Add(Offer::BlockedCouponOffer, {0}, {0, 3600}, 3);
    Add(Offer::CouponOffer, {0}, {0}, 3);
    Add(Offer::RateUsOffer, {0}, {0});
    service->Initialize();
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::None);
    EXPECT_TRUE(Cell(Offer::CouponOffer)->CellActivated);
    level->CurrentLevelIndex(3);
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::CouponOffer);
}

// Here the level also holds back the toggling. The first cooldown is zero, so the gift is on as
// soon as level 2 is reached. Claiming it at 100000 starts the cooldown of 86400, which ends at
// 186400 and not a second earlier.
TEST_F(OfferServiceTest, DailyGiftSwitchesOnAfterItsCooldownFromItsLevelOnAndOnlyClaimingSwitchesItOff) {
    Add(Offer::DailyRewardOffer, {0, 86400}, {0}, 2);
    service->Initialize();
    const auto gift = Cell(Offer::DailyRewardOffer);
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::None);
    EXPECT_EQ(gift->CellActivatedTimes, 0);  // no toggling below its level
    level->CurrentLevelIndex(2);
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::DailyRewardOffer);
    At(100000);  // never switched off by time
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::DailyRewardOffer);
    gift->ActivateCell(false);  // claimed
    At(100000 + 86399);
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::None);
    At(100000 + 86400);
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::DailyRewardOffer);
}

// The requirements are exact levels and not a lower bound: 2 is listed and shows the offer, 3 lies
// between 2 and 5 and does not. The refused start query records nothing, so the plain query after
// it still answers.
TEST_F(OfferServiceTest, RateUsShowsAtItsLevelsButNeverAtStart) {
    Add(Offer::RateUsOffer, {0}, {0})->ResultScreenKoRequirements({2, 5});
    service->Initialize();
    level->CurrentLevelIndex(2);
    EXPECT_EQ(service->GetResultScreenOfferType(true, nullptr), Offer::None);
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::RateUsOffer);
    level->CurrentLevelIndex(3);
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::None);
}

// The coupon has its own entry but is left out as well, because the one for the blocked coupon is
// missing. The rest of Initialize still completes, and a query over the empty list answers None.
TEST_F(OfferServiceTest, PredicateWithoutItsEntryIsLeftOutWithAnErrorNamingTheType) {
    Add(Offer::CouponOffer, {0}, {0});
    // Opened before Initialize, which is where the errors are written.
    engine::ScopedLogCapture log;
    service->Initialize();
    EXPECT_TRUE(service->weaponCategoriesTabOffers.empty());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "BlockedCouponOffer"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "RateUsOffer"));
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::None);
}

}  // namespace
