/*
 * Checks the daily reward cards, from the shipped calendar and the look of a day to the claims of
 * coins, gems, weapons and coupons. Day builds a card of the wanted type from reward data, a day
 * number and the available and claimed flags, and records in delays what the card passes to its
 * click action. A claim has two stages: the calendar model moves on at the click, while the
 * currency or the window arrives after a delay. The tests therefore run the clock to just before
 * and just after that delay.
 */
#include "tests/game/Scripts/Ui/Screens/Menu/Cards/MenuCardsFixture.h"

#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/CurrencyDailyRewardData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/DailyRewardOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/WeaponDailyRewardData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/DailyRewardOfferModel.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CouponDailyRewardOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CurrencyDailyRewardOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponDailyRewardOfferCard.h"

namespace MenuCardsTests {
namespace {

namespace C = ::Ui::Screens::Menu::Cards;
namespace OD = Game::BusinessLogic::Descriptions::OfferDescriptions;
using Game::BusinessLogic::Models::OfferType;
using Game::BusinessLogic::Models::SimpleResourceType;

class DailyRewardCardsTest : public MenuCardsFixture {
protected:
    std::shared_ptr<OD::DailyRewardOfferConfig> Config() const {
        const auto offersConfig =
            Game::GameServices::GameServicesHub::ConfigsService()->OffersConfigsContainer();
        const auto* entry = offersConfig->OfferConfigs().Dictionary().Find(OfferType::DailyRewardOffer);
        // A missing entry and an entry of another config type both come out as null, so the
        // callers have one check to make.
        return entry ? std::dynamic_pointer_cast<OD::DailyRewardOfferConfig>(*entry) : nullptr;
    }
    std::shared_ptr<Game::BusinessLogic::Models::DailyRewardOfferModel> Model() const {
        return std::dynamic_pointer_cast<Game::BusinessLogic::Models::DailyRewardOfferModel>(
            Cell(OfferType::DailyRewardOffer));
    }
    template <class T>
    std::shared_ptr<T> Day(std::shared_ptr<OD::DailyRewardData> data, int number, bool available,
                           bool claimed) {
        // The object name is the same for each reward type; only T decides how the card behaves.
        return Make<T>("DailyRewardOfferCard", [&](T& card) {
            card.Setup(std::move(data), number, available, claimed);
            card.templatesDataComponent = templates;
            // The delay goes into the fixture, where an empty list means that the card never
            // called its action.
            card.clickAction = [this](float delay) { delays.push_back(delay); };
        });
    }
    // Returns data that can still be changed; the gems test turns it into a gem reward by
    // replacing the resource type and the tag.
    static std::shared_ptr<OD::CurrencyDailyRewardData> Coins(int amount) {
        auto data = std::make_shared<OD::CurrencyDailyRewardData>();
        data->simpleResourceType = SimpleResourceType::Soft;
        data->title = "COINS";
        data->amount = amount;
        data->currencyTag = "Coins";
        return data;
    }
    std::vector<float> delays;
};

TEST_F(DailyRewardCardsTest, TheShippedCalendarHasTwoListsOfSevenAndEveryWeaponDayExists) {
    const auto config = Config();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->DailyRewardDataList().size(), 7u);
    EXPECT_EQ(config->DailyRewardCycledDataList().size(), 7u);
    int weapons = 0;
    for (const auto* list : {&config->DailyRewardDataList(), &config->DailyRewardCycledDataList()}) {
        for (const auto& entry : *list) {
            ASSERT_NE(entry, nullptr);
            EXPECT_LE(static_cast<int>(entry->simpleResourceType), 3) << entry->title;
            if (const auto* weapon = dynamic_cast<const OD::WeaponDailyRewardData*>(entry.get())) {
                ++weapons;
                // The lookup uses the daily-gift list because a claim accepts nothing else: "Bat"
                // exists among the watch-ad weapons, yet a claim of it gives nothing.
                EXPECT_NE(Weapon("DailyRewardWeapons", weapon->id.c_str()), nullptr)
                    << "\"" << weapon->id << "\" is not a daily-gift weapon";
            }
        }
    }
    // Without this the loop would also pass on a calendar that has no weapon day, having checked
    // no id.
    EXPECT_GE(weapons, 1);
    const engine::Color grey = config->ClaimedMaterial()._Color;
    EXPECT_LT(grey.r, 1.0f);
    EXPECT_FLOAT_EQ(grey.r, grey.g);
}

// Other days, today and claimed days.
TEST_F(DailyRewardCardsTest, ADayShowsItsNumberTodayIsLargerWithTheClaimButtonAndClaimedDaysAreGrey) {
    auto other = Day<C::CurrencyDailyRewardOfferCard>(Coins(50), 5, false, false);
    EXPECT_EQ(TextOf(*other, "_RewardDayText"), "DAY 5");
    EXPECT_TRUE(Shown(*other, "_RewardDayText"));
    EXPECT_FALSE(Shown(*other, "_ClaimButton"));
    EXPECT_EQ(TextOf(*other, "_TitleText"), "COINS");
    EXPECT_EQ(TextOf(*other, "_AmountText"), "50");
    // The data's tag is "Coins", so that picture is on and the gems picture is off.
    EXPECT_TRUE(Shown(*other, "_Coins"));
    EXPECT_FALSE(Shown(*other, "_Gems"));
    EXPECT_FLOAT_EQ(other->sceneObject()->GetTransform().LocalScale().x, 1.0f);

    // On the available day the claim button takes the place of the day text, and the card grows by
    // a tenth in both directions.
    auto today = Day<C::CurrencyDailyRewardOfferCard>(Coins(50), 6, true, false);
    EXPECT_TRUE(Shown(*today, "_ClaimButton"));
    EXPECT_FALSE(Shown(*today, "_RewardDayText"));
    EXPECT_FLOAT_EQ(today->sceneObject()->GetTransform().LocalScale().x, 1.1f);
    EXPECT_FLOAT_EQ(today->sceneObject()->GetTransform().LocalScale().y, 1.1f);

    auto claimed = Day<C::CurrencyDailyRewardOfferCard>(Coins(50), 4, false, true);
    EXPECT_EQ(TextOf(*claimed, "_RewardDayText"), "CLAIMED");
    EXPECT_TRUE(Shown(*claimed, "_RewardDayText"));
    // The expected colour is read from the config, so a new shade in the shipped material does not
    // break the test.
    const engine::Color c = Config()->ClaimedMaterial()._Color;
    engine::Transform* faceObject = claimed->sceneObject()->GetTransform().Find("Face");
    ASSERT_NE(faceObject, nullptr);
    auto* face = faceObject->GetGameObject().GetComponent<engine::Image>();
    ASSERT_NE(face, nullptr);
    const auto material = face->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetColor("_Color"), c);
    auto* gems = claimed->GetElementComponent<engine::Image>("_Gems");  // inactive pictures too
    ASSERT_NE(gems, nullptr);
    // Compares addresses, not colours: the hidden gems picture must use the very same material
    // object as the face.
    EXPECT_TRUE(gems->GetMaterial().get() == material.get());
    // Texts: c + (1 - c) x (0.21 r + 0.71 g + 0.07 b), channel by channel.
    const engine::Color ink = other->GetElementComponent<engine::Text>("_TitleText")->GetColor();
    // The ink comes from the unclaimed card, since the claimed card's text is already tinted. The
    // weights add up to 0.99, so white ink gives g = 0.99, and a claimed channel of 0.5 would
    // become 0.5 + 0.5 x 0.99 = 0.995.
    const float g = 0.21f * ink.r + 0.71f * ink.g + 0.07f * ink.b;
    const engine::Color tinted = claimed->GetElementComponent<engine::Text>("_TitleText")->GetColor();
    EXPECT_NEAR(tinted.r, c.r + (1.0f - c.r) * g, 1e-5f);
    EXPECT_NEAR(tinted.a, std::min(1.0f, c.a + (1.0f - c.a) * g), 1e-5f);
    // The sum passes one here, 0.9 + 0.1 x 1.5 = 1.05, and has to be cut to 1.
    EXPECT_FLOAT_EQ(C::DailyRewardOfferCard::ClaimedChannel(0.9f, 1.5f), 1.0f);
}

TEST_F(DailyRewardCardsTest, ACoinClaimAdvancesTheCalendarOnceAndAddsTheCoinsTwoSecondsLater) {
    int taken = 0;
    Basement::GEvent::Attach(Common::Events::CommonEvents::onDailyGiftTaken,
                             [&taken](const std::any&) { ++taken; });
    auto model = Model();
    ASSERT_NE(model, nullptr);
    // Switched on first, so that finding it off after the claim proves the claim cleared it.
    model->CellActivated = true;
    auto card = Day<C::CurrencyDailyRewardOfferCard>(Coins(50), 1, true, false);
    Click(*card, "_ClaimButton");
    Click(*card, "_ClaimButton");  // once per card
    // The index, the event count, the delay list and the sound counts would each show a second
    // claim if the second click got through.
    EXPECT_EQ(model->RewardDayIndex(), 1);
    EXPECT_FALSE(model->CellActivated);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(delays, std::vector<float>{2.0f});
    EXPECT_EQ(SoundCount("UI/button_click"), 1);
    EXPECT_EQ(SoundCount("UI/coins_many"), 1);
    EXPECT_NE(card->sceneObject()->GetTransform().Find("DailyGiftRewardCoins(Clone)"), nullptr);
    // Stops at 1.9 s, short of the 2 s delay; the next step reaches 2.05 s, when the coins must be
    // there.
    Run(1.9);
    EXPECT_FLOAT_EQ(currency->soft, 0.0f);
    Run(0.15);
    EXPECT_FLOAT_EQ(currency->soft, 50.0f);
    // A further three seconds show that the coins are not added a second time.
    Run(3.0);
    EXPECT_FLOAT_EQ(currency->soft, 50.0f);
}

TEST_F(DailyRewardCardsTest, GemsGoToTheGemsAndADroppedCardGivesNothingLater) {
    auto gems = Coins(5);
    // The type and the tag change together, as the type names the currency and the tag names its
    // picture.
    gems->simpleResourceType = SimpleResourceType::Hard;
    gems->currencyTag = "Gems";
    auto card = Day<C::CurrencyDailyRewardOfferCard>(gems, 2, true, false);
    Click(*card, "_ClaimButton");
    EXPECT_NE(card->sceneObject()->GetTransform().Find("DailyGiftRewardGems(Clone)"), nullptr);
    Run(2.1);
    EXPECT_FLOAT_EQ(currency->hard, 5.0f);
    auto dropped = Day<C::CurrencyDailyRewardOfferCard>(Coins(70), 3, true, false);
    Click(*dropped, "_ClaimButton");
    // Dropped right after the click, while the 2 s wait is still running; the 2.5 s that follow
    // would be long enough for the 70 coins to arrive.
    dropped->Drop();
    Run(2.5);
    EXPECT_FLOAT_EQ(currency->soft, 0.0f);
    // The day numbers 2 and 3 given to the cards do not set the index. Each claim moves the model
    // by one, from 0 to 2, and the dropped card's claim counts too.
    EXPECT_EQ(Model()->RewardDayIndex(), 2);  // both days were spent
}

TEST_F(DailyRewardCardsTest, AWeaponDayGrantsTheWeaponAndShowsTheRewardPopupAfterItsDelay) {
    const auto config = Config();
    // Index 2 is the third day of the first list, hence the day number 3 below. The cast that
    // follows stops the test if the calendar no longer has a weapon there.
    std::shared_ptr<OD::DailyRewardData> entry = config->DailyRewardDataList()[2];
    ASSERT_NE(dynamic_cast<const OD::WeaponDailyRewardData*>(entry.get()), nullptr);
    auto card = Day<C::WeaponDailyRewardOfferCard>(entry, 3, true, false);
    EXPECT_TRUE(Shown(*card, "_WeaponRoot"));
    Click(*card, "_ClaimButton");
    // The weapon is owned at the click; only the popup waits for the 1.1 s, checked at 1.0 s and
    // again at 1.15 s.
    EXPECT_TRUE(Weapon("DailyRewardWeapons", "Gift Rock")->IsTaken());
    EXPECT_EQ(SoundCount("UI/small_prize"), 1);
    EXPECT_EQ(delays, std::vector<float>{1.1f});
    Run(1.0);
    EXPECT_TRUE(ui->popups->shown.empty());
    Run(0.15);
    EXPECT_EQ(ui->popups->got, std::vector<WindowType>{WindowType::WeaponReward});
}

TEST_F(DailyRewardCardsTest, AWeaponDayOfAnUnknownIdIsSpentWithNothingGiven) {
    auto missing = std::make_shared<OD::WeaponDailyRewardData>();
    missing->simpleResourceType = SimpleResourceType::Weapon;
    missing->id = "Bat";  // a watch-ad weapon, not a daily-gift one
    auto card = Day<C::WeaponDailyRewardOfferCard>(missing, 3, true, false);
    Click(*card, "_ClaimButton");
    // The message has to match to the letter, with the space before the colon.
    EXPECT_TRUE(log->Contains("Не найдено оружие с ID : Bat"));
    // The day is used up although no weapon was found, so the calendar does not stop at a bad id.
    EXPECT_EQ(Model()->RewardDayIndex(), 1);
    EXPECT_FALSE(Weapon("WatchAdWeapons", "Bat")->IsTaken());
    EXPECT_TRUE(delays.empty());
    // Longer than the 1.1 s of a good weapon day, so a popup wrongly put in the queue would have
    // come up by now.
    Run(2.0);
    EXPECT_TRUE(ui->popups->got.empty());
}

TEST_F(DailyRewardCardsTest, ACouponDayShowsTheMenuRouletteAfterItsDelay) {
    // A coupon needs no data type of its own: the base data has all that the card reads here.
    auto coupon = std::make_shared<OD::DailyRewardData>();
    coupon->simpleResourceType = SimpleResourceType::Coupon;
    coupon->title = "LUCKY TICKET";
    auto card = Day<C::CouponDailyRewardOfferCard>(coupon, 5, true, false);
    EXPECT_TRUE(Shown(*card, "_CouponRoot"));
    Click(*card, "_ClaimButton");
    EXPECT_EQ(delays, std::vector<float>{1.5f});
    // At 1.4 s the 1.5 s delay has not passed, at 1.55 s it has. The roulette goes through the
    // screens, unlike the weapon reward, which is a popup.
    Run(1.4);
    EXPECT_TRUE(ui->screens->shown.empty());
    Run(0.15);
    EXPECT_EQ(ui->screens->shown, std::vector<WindowType>{WindowType::MenuRoulette});
}

}  // namespace
}  // namespace MenuCardsTests
