/*
 * Drives the default promo source and checks what passes through the promo fetcher to a fake
 * Android side. In one direction the link is read out of the active unit's JSON; in the other, a
 * visit travels down with its type and placement. The tests call PromoUnitSource::Current() and
 * then inspect what arrived, either in the fake VM's call record or in the peripherals' list of
 * visits.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchManager.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchSettings.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Ui/Popups/OfferPopups/PromoUnitSource.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"

namespace {

using Modules::PromoFetch::ZkPromoFetchManager;
using Modules::PromoFetch::ZkPromoFetchSettings;
using Ui::Popups::OfferPopups::PromoUnitSource;

// The default source over the promo-link fetcher and the fake Android side.
class PromoUnitSourceTest : public NativeBridgeTesting::NativeBridgeFixture {
protected:
    void TearDown() override {
        // Dropped while the bridge fixture still stands, so that state built up by one test does
        // not carry into the next.
        Basement::GameState::Forget();
        NativeBridgeFixture::TearDown();
    }
};

TEST_F(PromoUnitSourceTest, TheLinkIsTheFetchersLiveUnit) {
    struct Case {
        std::optional<std::string> unit;
        std::string link;
    };
    for (const auto& c : {
             Case{R"({"promoURL":"https://promo.vellinquarb.invalid/page","promoType":2})",
                  "https://promo.vellinquarb.invalid/page"},
             Case{std::nullopt, ""},
             Case{"not json", ""},
         }) {
        // The unit is swapped before each question, so a link remembered from the first row would
        // fail the two rows after it, which expect an empty one.
        side->Peripherals().SetActivePromoUnit(c.unit);
        EXPECT_EQ(PromoUnitSource::Current().ActiveUnitLink(PromoUnitSource::PeriodicalShowPlacement), c.link)
            << c.unit.value_or("<null>");
    }
    // Three rows, three native calls: a missing or unparsable unit is asked for like a good one,
    // and no answer comes from a cache.
    const auto asked = Vm().CallsOf(ZkPromoFetchManager::METHOD_ACTIVE_UNIT);
    ASSERT_EQ(asked.size(), 3U);
    EXPECT_EQ(asked[0].owner, "com.zktrove.ZkPromoFetchManager.ZkPromoFetchManager");
    EXPECT_EQ(std::get<std::string>(asked[0].args[0]), "periodical_show");
    EXPECT_EQ(std::get<std::int32_t>(asked[0].args[1]), 0);
}

TEST_F(PromoUnitSourceTest, VisitsAreReportedToTheFetcher) {
    PromoUnitSource::Current().VisitActiveUnit(PromoUnitSource::VisitType::Opened,
                                               PromoUnitSource::PeriodicalShowPlacement);
    PromoUnitSource::Current().VisitActiveUnit(PromoUnitSource::VisitType::Skipped,
                                               PromoUnitSource::PeriodicalShowPlacement);
    const auto visits = side->Peripherals().PromoVisits();
    ASSERT_EQ(visits.size(), 2U);
    // The index doubles as the expected visit type: Opened was reported first and arrives as 0,
    // Skipped second as 1, so swapping the two calls above breaks the check.
    for (std::size_t i = 0; i < visits.size(); ++i) {
        ASSERT_EQ(visits[i].size(), 5U);
        EXPECT_EQ(std::get<std::string>(visits[i][0]), ZkPromoFetchSettings::PriorityPromoUri());
        EXPECT_EQ(std::get<std::int32_t>(visits[i][2]), static_cast<std::int32_t>(i));
        EXPECT_EQ(std::get<std::string>(visits[i][3]), "periodical_show");
        EXPECT_EQ(std::get<std::int32_t>(visits[i][4]), 0);
    }
}

}  // namespace
