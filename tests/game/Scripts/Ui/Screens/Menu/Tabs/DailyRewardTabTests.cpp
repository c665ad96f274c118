#include "game/Scripts/Ui/Screens/Menu/Tabs/DailyRewardTab.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace MenuTests {
namespace {

using Game::BusinessLogic::Descriptions::OfferDescriptions::DailyRewardData;
using Game::BusinessLogic::Descriptions::OfferDescriptions::DailyRewardOfferConfig;
using Ui::Screens::Menu::Tabs::DailyRewardTab;

std::vector<std::shared_ptr<DailyRewardData>> Entries(int count) {
    std::vector<std::shared_ptr<DailyRewardData>> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(std::make_shared<DailyRewardData>());
    }
    return list;
}

struct Strip {
    int claimedGifts;
    bool firstList;
    int firstDay;
    int available;  // position of today's gift
};

// A first list of 7 and a cycled list of 7: which list is shown, the days' numbers, today's gift and
// the claimed ones, for d gifts claimed so far.
TEST(DailyRewardTabTest, TheDaysStrip) {
    DailyRewardOfferConfig config;
    config.DailyRewardDataList(Entries(7));
    config.DailyRewardCycledDataList(Entries(7));
    const Strip rows[] = {
        {0, true, 1, 0},  {6, true, 1, 6},   {7, false, 8, 0},
        {9, false, 8, 2}, {13, false, 8, 6}, {14, false, 15, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.claimedGifts);
        const auto days = DailyRewardTab::Days(config, row.claimedGifts);
        ASSERT_EQ(days.size(), 7u);
        const auto& list = row.firstList ? config.DailyRewardDataList() : config.DailyRewardCycledDataList();
        for (int i = 0; i < 7; ++i) {
            const auto& day = days[static_cast<std::size_t>(i)];
            EXPECT_EQ(day.entry, list[static_cast<std::size_t>(i)]);
            EXPECT_EQ(day.dayNumber, row.firstDay + i);
            EXPECT_EQ(day.available, i == row.available) << i;
            EXPECT_EQ(day.claimed, i < row.available) << i;
        }
    }
    // After 9 claims: days 8 to 14, day 10 available, days 8 and 9 claimed.
    const auto nine = DailyRewardTab::Days(config, 9);
    EXPECT_EQ(nine[2].dayNumber, 10);
    EXPECT_TRUE(nine[2].available);
    EXPECT_TRUE(nine[0].claimed && nine[1].claimed && !nine[3].claimed);
}

// An empty list shown builds no day (the first list of 3 is spent, the cycled list is empty).
TEST(DailyRewardTabTest, AnEmptyListShowsNoDays) {
    DailyRewardOfferConfig config;
    config.DailyRewardDataList(Entries(3));
    EXPECT_EQ(DailyRewardTab::Days(config, 2).size(), 3u);
    EXPECT_TRUE(DailyRewardTab::Days(config, 3).empty());
}

}  // namespace
}  // namespace MenuTests
