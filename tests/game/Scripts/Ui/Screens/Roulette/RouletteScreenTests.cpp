#include "tests/game/Scripts/Ui/Screens/Roulette/ShopWindowsFixture.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Random.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponFragment.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponFragmentCollection.h"
#include "game/Scripts/Ui/Popups/WeaponRewardGettingPopup/WeaponRewardGettingPopup.h"
#include "game/Scripts/Ui/Screens/Roulette/MenuRouletteScreen.h"
#include "game/Scripts/Ui/Screens/Roulette/RouletteScreen.h"
#include "game/Scripts/Ui/Screens/Roulette/WeaponRouletteReward.h"

namespace ShopWindowsTests {
namespace {

using Ui::Screens::Roulette::RouletteItem;
using Ui::Screens::Roulette::RouletteScreen;
using Ui::Screens::Roulette::WeaponRouletteReward;
namespace Models = Game::BusinessLogic::Models;

constexpr const char* Coins =
    R"({"$type": "CurrencyRouletteData", "template": "Ui/Screens/Roulette/Cells/Coins",
    "sprite": "Sprites/UI/Kit/Coin", "rewardAmounts": [50], "weight": 10, "simpleResourceType": 0,
    "soundId": "UI/coins_few"})";
constexpr const char* Gems =
    R"({"$type": "CurrencyRouletteData", "template": "Ui/Screens/Roulette/Cells/Gems",
    "sprite": "Sprites/UI/Kit/Gem", "rewardAmounts": [5], "weight": 10, "simpleResourceType": 1,
    "soundId": "UI/ko_coins"})";

std::string Fragments(int amount, int weight = 10) {
    return R"({"$type": "WeaponRouletteData", "template": "Ui/Screens/Roulette/Cells/Fragments",
        "sprite": "Sprites/UI/Roulette/Gear", "rewardAmounts": [)" +
           std::to_string(amount) + R"(], "weight": )" + std::to_string(weight) +
           R"(, "weaponId": "Golden Pistol"})";
}

// A roulette record: the random count, the pool and, when given, the item fixed at level 2.
std::string RouletteRecord(int count, const std::string& pool, const std::string& fixed = "") {
    return R"({"countRandomItems": )" + std::to_string(count) +
           R"(, "randomizedRouletteDataContainer": {"list": [{"key": -1, "value": [)" + pool + R"(]}]})" +
           (fixed.empty() ? ""
                          : R"(, "hardCodedRouletteItems": {"list": [{"key": 2, "value": )" + fixed + "}]}") +
           "}";
}

class RouletteScreenTest : public ShopWindowsFixture {
protected:
    void UseRecord(const std::string& text) { configs->roulette = Record<D::RouletteConfig>(text); }

    template <class T = RouletteScreen>
    std::shared_ptr<T> Open(WindowType type = WindowType::Roulette) {
        auto screen = std::dynamic_pointer_cast<T>(ui->screens->Get(type));
        screen->SetRewardGettingAction([this] { ++rewardActions; });
        ui->screens->ShowScreen(screen, nullptr, 0.0f);
        return screen;
    }

    // Runs until the strip has stopped and the reward has started (the 0.5 s pause after the stop).
    void RunToReward() { Run(RouletteItem::SpinTime + RouletteItem::StopPause + 0.1); }

    void SetLevel(int index) { Model<Models::CurrentLevel>("CurrentLevel")->CurrentLevelIndex(index); }

    std::shared_ptr<Models::WeaponFragment> GoldenPistol() {
        std::shared_ptr<Models::Weapon> weapon;
        Model<Models::WeaponFragmentCollection>("FragmentWeapons")->TryGetChild("Golden Pistol", weapon);
        return std::dynamic_pointer_cast<Models::WeaponFragment>(weapon);
    }

    bool Showed(WindowType type, WindowType transition) const {
        const auto& shows = ui->screens->shows;
        return std::find(shows.begin(), shows.end(), std::make_pair(type, transition)) != shows.end();
    }

    // The x of the rectangle's centre on the canvas, in canvas units from its centre.
    float CanvasX(const engine::RectTransform* rect) const {
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const float worldX = (corners[0].x + corners[2].x) * 0.5f;
        return worldX / canvas->GetRectTransform()->GetTransform().LocalScale().x;
    }

    int rewardActions = 0;
};

// A strip is the canvas width when that is wider than the cells, else count x 300; the cells and
// separators alternate in its container, and the clone sits directly to its left, its cells handed
// to theirs.
TEST_F(RouletteScreenTest, StripWidthIsTheCanvasOrTheCellsAndTheCloneSitsToItsLeft) {
    UseRecord(RouletteRecord(7, Coins));
    const struct {
        float canvasWidth;
        float strip;
    } cases[] = {{3000.0f, 3000.0f}, {1080.0f, 2100.0f}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.canvasWidth);
        SetCanvasWidth(row.canvasWidth);
        const auto screen = Open();
        const auto& item = *screen->rouletteItem();
        EXPECT_FLOAT_EQ(item.targetWidth(), row.strip);
        ASSERT_EQ(item.rouletteQueue().size(), 2u);
        const auto* first = item.rouletteQueue()[0].Get();
        const auto* clone = item.rouletteQueue()[1].Get();
        EXPECT_FLOAT_EQ(first->Width(), row.strip);
        EXPECT_FLOAT_EQ(clone->AnchoredPosition().x, first->AnchoredPosition().x - row.strip);
        ASSERT_EQ(item.cellList().size(), 7u);
        const engine::Transform* cells = first->GetTransform().Find(RouletteItem::RouletteContainerKey);
        ASSERT_NE(cells, nullptr);
        ASSERT_EQ(cells->ChildCount(), 14u);
        for (std::size_t i = 0; i < 7; ++i) {
            const auto& entry = item.cellList()[i];
            EXPECT_EQ(entry.position, static_cast<int>(i) + 1);
            const engine::Transform* cell = cells->GetChild(2 * i);
            const engine::Transform* dots = cells->GetChild(2 * i + 1);
            ASSERT_TRUE(cell != nullptr && dots != nullptr);
            EXPECT_EQ(cell->GetGameObject().Name().back(), static_cast<char>('0' + i));
            EXPECT_EQ(dots->GetGameObject().Name(), RouletteItem::DotsSeparatorName);
            const engine::RectTransform* twin = entry.cell->ClonedCard();
            const engine::Text* amount = entry.cell->Text();
            ASSERT_TRUE(twin != nullptr && amount != nullptr);
            EXPECT_NE(twin->GetGameObject().Name(), RouletteItem::DotsSeparatorName);
            EXPECT_EQ(amount->GetText(), "50");
        }
        screen->Drop();
        ui->screens->active.reset();
        RunFrames(1);
    }
}

// At the level with a fixed item the ticket's strip has one cell more, holding that item at a
// random place, and it always wins; the menu's strip has the same count of random cells only.
TEST_F(RouletteScreenTest, TheTicketsFixedCellAlwaysWinsAndTheMenuStaysRandom) {
    UseRecord(RouletteRecord(5, Coins, Gems));
    SetLevel(2);
    const auto* found = configs->roulette->HardCodedRouletteItems().Dictionary().Find(2);
    ASSERT_NE(found, nullptr);
    const auto fixed = *found;
    std::set<int> ticketPlaces;
    std::set<int> menuWinners;
    for (int seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        auto ticket = Open();
        const auto& cells = ticket->rouletteItem()->cellList();
        ASSERT_EQ(cells.size(), 6u);
        ASSERT_NE(ticket->rouletteItem()->targetCell(), nullptr);
        EXPECT_EQ(ticket->rouletteItem()->targetCell()->data, fixed);
        EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [&](const auto& e) { return e.data == fixed; }),
                  1);
        ticketPlaces.insert(ticket->rouletteItem()->targetCell()->position);
        ticket->Drop();

        auto menu = Open(WindowType::MenuRoulette);
        const auto& menuCells = menu->rouletteItem()->cellList();
        ASSERT_EQ(menuCells.size(), 6u);
        EXPECT_TRUE(
            std::none_of(menuCells.begin(), menuCells.end(), [&](const auto& e) { return e.data == fixed; }));
        menuWinners.insert(menu->rouletteItem()->targetCell()->position);
        menu->Drop();
        ui->screens->active.reset();
        RunFrames(1);
    }
    EXPECT_GT(ticketPlaces.size(), 1u) << "the fixed cell sits at a random place";
    EXPECT_GT(menuWinners.size(), 1u) << "the menu's winner is random";
}

// The root follows v x (start + 4 x strip + 300 k - 187.5 - W / 2) and ends with the winning cell (or
// its twin in the other strip) under the canvas centre, on a narrow and on a wide canvas; "UI/roll_spin"
// ticks while the cells cross the screen's edge, and the stop plays "UI/bulb_fly1-1".
TEST_F(RouletteScreenTest, TheSpinEndsWithTheWinnerUnderTheCentre) {
    UseRecord(RouletteRecord(6, Coins));
    for (const float width : {1080.0f, 3413.0f}) {
        SCOPED_TRACE(width);
        SetCanvasWidth(width);
        sounds.clear();
        engine::Random::InitState(7);
        const auto screen = Open();
        auto& item = *screen->rouletteItem();
        float lastX = 0.0f;
        while (item.spinStarted()) {
            lastX = item.rectangle()->AnchoredPosition().x;
            RunFrames(1);
        }
        EXPECT_NEAR(lastX, item.TargetX(width), 0.01f * item.TargetX(width));
        EXPECT_FLOAT_EQ(item.TargetX(width), 4.0f * item.targetWidth() +
                                                 300.0f * static_cast<float>(item.targetCell()->position) -
                                                 187.5f - width / 2.0f);
        const auto& cell = *item.targetCell()->cell;
        const float offset =
            std::min(std::abs(CanvasX(cell.rectangle())), std::abs(CanvasX(cell.ClonedCard())));
        EXPECT_LT(offset, 0.02f * 300.0f) << "the winner stops under the centre";
        EXPECT_GT(std::count(sounds.begin(), sounds.end(), "UI/roll_spin"), 3);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI/bulb_fly1-1"), 1);
        screen->Drop();
        ui->screens->active.reset();
        RunFrames(1);
    }
}

// Coins or gems are paid as the reward starts, before its animation; title, cell and payment agree;
// the right burst shows; the knock-out's action runs at the start; at the end the HUD comes under
// the bear transition (the menu's roulette goes back to the menu).
TEST_F(RouletteScreenTest, ACurrencyIsPaidBeforeTheAnimationAndEachVariantLeavesItsWay) {
    const struct {
        const char* item;
        WindowType type;
        const char* title;
        const char* burst;
        float soft;
        float hard;
        WindowType next;
        WindowType transition;
    } cases[] = {
        {Coins, WindowType::Roulette, "50 COINS RECIEVED!", "_RouletteRewardCoins", 50.0f, 0.0f,
         WindowType::MainUi, WindowType::BearTransition},
        {Gems, WindowType::Roulette, "5 GEMS RECIEVED!", "_RouletteRewardGems", 0.0f, 5.0f,
         WindowType::MainUi, WindowType::BearTransition},
        {Coins, WindowType::MenuRoulette, "50 COINS RECIEVED!", "_RouletteRewardCoins", 50.0f, 0.0f,
         WindowType::Menu, WindowType::None},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.title);
        UseRecord(RouletteRecord(3, row.item));
        currency->soft = currency->hard = 0.0f;
        rewardActions = 0;
        ui->screens->shows.clear();
        const auto screen = Open(row.type);
        RunToReward();
        const auto reward = screen->rouletteReward();
        ASSERT_NE(reward, nullptr);
        EXPECT_TRUE(reward->IsAnimating());
        EXPECT_FLOAT_EQ(currency->soft, row.soft);
        EXPECT_FLOAT_EQ(currency->hard, row.hard);
        EXPECT_EQ(reward->TitleText(), row.title);
        EXPECT_EQ(rewardActions, 1);
        EXPECT_TRUE(ui->screens->shows.empty());
        Run(1.6);
        EXPECT_TRUE(Shown(*screen, row.burst));
        EXPECT_EQ(ui->screens->shows,
                  (std::vector<std::pair<WindowType, WindowType>>{{row.next, row.transition}}));
        EXPECT_FLOAT_EQ(currency->soft + currency->hard, row.soft + row.hard) << "paid once";
        screen->Drop();
        ui->screens->active.reset();
        RunFrames(1);
    }
}

// Fragments are added as the reward starts. Short of the cost: the counter climbs by the win, the
// HUD follows, no level-up. Past the cost: every gear flies and the cell counts down to 0, the counter
// stops at the total, the weapon is taken, the level-up and the unlock show play, and the weapon
// reward popup follows (after 0.2 s, under white) with its way back to the HUD.
TEST_F(RouletteScreenTest, FragmentsCountUpToTheTotalAndACompletedWeaponIsShown) {
    const struct {
        int before;
        int won;
        const char* counter;
        bool complete;
    } cases[] = {{2, 3, "5/10", false}, {8, 5, "10/10", true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.counter);
        // The ticket's fixed item at level 2 wins.
        UseRecord(RouletteRecord(2, Coins, Fragments(row.won)));
        SetLevel(2);
        const auto pistol = GoldenPistol();
        ASSERT_NE(pistol, nullptr);
        pistol->AccumulatedFragments(row.before);
        sounds.clear();
        ui->screens->shows.clear();
        ui->popups->shown.clear();
        const auto screen = Open();
        const auto cellText = screen->rouletteItem()->targetCell()->cell->Text();
        RunToReward();
        const auto reward = std::dynamic_pointer_cast<WeaponRouletteReward>(screen->rouletteReward());
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(pistol->AccumulatedFragments(), row.before + row.won) << "granted before the animation";
        EXPECT_EQ(reward->weaponResultGearsCount(), row.before);
        EXPECT_EQ(TextOf(*screen, "_ResultGearTextCount"), std::to_string(row.before) + "/10");
        EXPECT_EQ(reward->TitleText(), "YOU WON " + std::to_string(row.won) + " FRAGMENTS");
        EXPECT_EQ(pistol->Check(), row.complete);
        Run(1.5);
        EXPECT_EQ(reward->GearCount(), static_cast<std::size_t>(row.won));
        EXPECT_EQ(cellText->GetText(), "0");
        EXPECT_EQ(TextOf(*screen, "_ResultGearTextCount"), row.counter);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI/scroll"), row.won);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI/QVLevel_up"), row.complete ? 1 : 0);
        Run(3.0);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI/small_prize"), row.complete ? 1 : 0);
        if (row.complete) {
            EXPECT_TRUE(ui->screens->shows.empty());
            ASSERT_EQ(ui->popups->shown, std::vector<WindowType>{WindowType::WeaponReward});
            EXPECT_EQ(ui->popups->delays, std::vector<float>{0.2f});
            EXPECT_TRUE(pistol->IsTaken());
        } else {
            EXPECT_EQ(ui->screens->shows, (std::vector<std::pair<WindowType, WindowType>>{
                                              {WindowType::MainUi, WindowType::BearTransition}}));
            EXPECT_TRUE(ui->popups->shown.empty());
        }
        screen->Drop();
        ui->screens->active.reset();
        for (auto& [type, popup] : ui->popups->active) {
            popup->Drop();
        }
        ui->popups->active.clear();
        RunFrames(1);
    }
}

// A screen dropped while its reward animates never finishes (no screen change); a roulette whose
// pool pays nothing has no cells and leaves as a reward not got, the knock-out's action still run.
TEST_F(RouletteScreenTest, ADroppedRewardNeverFinishesAndAnEmptyRouletteLeaves) {
    UseRecord(RouletteRecord(3, Coins));
    auto screen = Open();
    RunToReward();
    ASSERT_NE(screen->rouletteReward(), nullptr);
    screen->Drop();
    ui->screens->active.reset();
    Run(3.0);
    EXPECT_TRUE(ui->screens->shows.empty());

    UseRecord(RouletteRecord(3, ""));
    rewardActions = 0;
    screen = Open();
    EXPECT_TRUE(screen->rouletteItem()->cellList().empty());
    RunToReward();
    EXPECT_EQ(rewardActions, 1);
    EXPECT_EQ(
        ui->screens->shows,
        (std::vector<std::pair<WindowType, WindowType>>{{WindowType::MainUi, WindowType::BearTransition}}));
    EXPECT_TRUE(log->Contains("[RouletteScreen] no winning cell"));
}

// The character's voice is heard at the opening when its draw succeeds, never without it; the title
// is the same in both variants.
TEST_F(RouletteScreenTest, TheVoiceFollowsItsProbability) {
    for (const float probability : {0.0f, 1.0f}) {
        SCOPED_TRACE(probability);
        std::string record = RouletteRecord(3, Coins);
        record.insert(1, R"("tobbleVoiceProbability": )" + std::to_string(probability) +
                             R"(, "tobbleVoiceSounds": ["Sounds/Character/spin_to_win"], )");
        UseRecord(record);
        sounds.clear();
        const auto screen = Open(probability > 0.0f ? WindowType::Roulette : WindowType::MenuRoulette);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "voice:spin_to_win"), probability > 0.0f ? 1 : 0);
        EXPECT_EQ(TextOf(*screen, "_TitleText"), "LUCKY TICKET ROULETTE");
        screen->Drop();
        ui->screens->active.reset();
        RunFrames(1);
    }
}

// With the pool's weapon complete, drawing keeps to the economy's bound: the strip is filled with the
// other items (and is built at all).
TEST_F(RouletteScreenTest, ACompletedFragmentWeaponIsNeverDrawn) {
    UseRecord(RouletteRecord(8, Fragments(2, 1000) + "," + Coins));
    GoldenPistol()->AccumulatedFragments(10);
    const auto screen = Open();
    const auto& cells = screen->rouletteItem()->cellList();
    ASSERT_EQ(cells.size(), 8u);
    for (const auto& entry : cells) {
        EXPECT_EQ(std::dynamic_pointer_cast<D::RouletteDescriptions::WeaponRouletteData>(entry.data),
                  nullptr);
    }
}

}  // namespace
}  // namespace ShopWindowsTests
