/*
 * Checks the coin and gem pack cards built from the shipped bank config, and the card with the
 * free gems button. BuildBank makes the cards in config order, so an index into coins or gems is
 * also the pack's place in the config. A purchase goes from a click to the fixture's store, while
 * a grant is played by raising the global event of its currency, with no purchase behind it. The
 * results are read back from the cards' named texts and pictures.
 */
#include "tests/game/Scripts/Ui/Screens/Menu/Cards/MenuCardsFixture.h"

#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BankConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/PurchasesModel.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/BankFreeHardCurrencyCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/BankHardCurrencyCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/BankSoftCurrencyCard.h"

namespace MenuCardsTests {
namespace {

namespace C = ::Ui::Screens::Menu::Cards;
using Game::BusinessLogic::Descriptions::BankDescriptions::BankItemData;

class BankCardsTest : public MenuCardsFixture {
protected:
    // One card per pack of the shipped bank, coins then gems.
    void BuildBank() {
        const auto bank =
            engine::Resources::Load<Game::BusinessLogic::Descriptions::BankConfig>("Configs/Ui/BankConfig");
        // A fatal assertion needs a function that returns void, so the helper fills the fixture's
        // vectors instead of returning the cards.
        ASSERT_NE(bank, nullptr);
        for (const auto& item : bank->bankSoftCurrencyData) {
            coins.push_back(
                Make<C::BankSoftCurrencyCard>("BankSoftCurrencyCard", [&](C::BankSoftCurrencyCard& card) {
                    // The flag is true for the coin packs and false for the gem packs below.
                    card.Setup(item, true);
                    card.templatesDataComponent = templates;
                }));
        }
        for (const auto& item : bank->bankHardCurrencyData) {
            gems.push_back(
                Make<C::BankHardCurrencyCard>("BankHardCurrencyCard", [&](C::BankHardCurrencyCard& card) {
                    card.Setup(item, false);
                    card.templatesDataComponent = templates;
                }));
        }
    }
    // True needs both halves: the big sticker shown and the small one hidden. A false result alone
    // does not tell which sticker is up, as it also covers both or neither being shown.
    static bool Big(const C::BankCurrencyCard& card) {
        return Shown(card, "_BigStickerImage") && !Shown(card, "_SmallStickerImage");
    }
    // Empty until BuildBank runs, so a test must call it before indexing.
    std::vector<std::shared_ptr<C::BankCurrencyCard>> coins;
    std::vector<std::shared_ptr<C::BankCurrencyCard>> gems;
};

TEST_F(BankCardsTest, ShippedPacksAreSoldByTheStoreAndEachBankHasThreeInOrder) {
    const auto bank =
        engine::Resources::Load<Game::BusinessLogic::Descriptions::BankConfig>("Configs/Ui/BankConfig");
    ASSERT_NE(bank, nullptr);
    // The exact sizes also cover the fixed indexes used by the other tests, such as coins[1].
    ASSERT_EQ(bank->bankSoftCurrencyData.size(), 3u);
    ASSERT_EQ(bank->bankHardCurrencyData.size(), 3u);
    for (const auto* list : {&bank->bankSoftCurrencyData, &bank->bankHardCurrencyData}) {
        // Starting from 0 with a strict comparison makes each reward positive and rules out two
        // equal neighbours: 500, 1500, 1500 would fail at the third pack.
        int last = 0;
        for (const BankItemData& item : *list) {
            EXPECT_GT(item.reward, last) << item.purchaseId;  // display order: growing packs
            last = item.reward;
            EXPECT_FALSE(item.name.empty());
        }
    }
    EXPECT_EQ(bank->bankSoftCurrencyData[0].purchaseId, "tobble.coins500");
    EXPECT_EQ(bank->bankHardCurrencyData[0].rewardType,
              Game::BusinessLogic::Models::SimpleResourceType::Hard);
}

TEST_F(BankCardsTest, ACardShowsItsPackAndBuysItThroughTheStore) {
    BuildBank();
    const auto& medium = *coins[1];
    EXPECT_EQ(TextOf(medium, "_TitleText"), "BAG OF COINS");
    // The expected price carries the purchase id, which ties the text to this very pack.
    EXPECT_EQ(TextOf(medium, "_PriceText"), "P:tobble.coins1500");
    EXPECT_TRUE(Shown(medium, "_HotImage"));
    EXPECT_FALSE(Shown(*coins[0], "_HotImage"));
    EXPECT_TRUE(Shown(medium, "_MediumPack"));
    EXPECT_FALSE(Shown(medium, "_SmallPack"));
    // The pack's own 1500 and a first-purchase bonus of the same size, written as a sum.
    EXPECT_EQ(TextOf(medium, "_FirstPurchaseRewardText"), "1500+1500");
    Click(medium, "_BuyButton");
    // Comparing the whole list proves that one click made exactly one purchase, and of this id.
    EXPECT_EQ(store->purchases, std::vector<std::string>{"tobble.coins1500"});
    store->Complete(true);  // the purchases service grants; the card plays nothing of its own
    EXPECT_EQ(SoundCount("UI/coins_many"), 0);
}

// Before and after a grant: the bonus sticker goes on every visible card of that currency only.
TEST_F(BankCardsTest, AGrantTurnsThatCurrencysCardsToTheSmallStickerAndLeavesTheOthers) {
    BuildBank();
    // The big sticker is checked first, so that its absence after the event shows a change.
    for (const auto& card : coins) {
        EXPECT_TRUE(Big(*card));
        EXPECT_TRUE(card->GiveDoubleReward());
    }
    Basement::GEvent::Call(Common::Events::CommonEvents::softCurrencyBought);
    for (const auto& card : coins) {
        EXPECT_FALSE(Big(*card));
        // With the bonus gone the text is the plain reward, without the "+" part.
        EXPECT_EQ(TextOf(*card, "_RewardText"), std::to_string(card->BankItemData.reward));
    }
    // This has to come before the gem event is raised, or it could not show that a coin grant
    // leaves the gem cards alone.
    for (const auto& card : gems) {
        EXPECT_TRUE(Big(*card));
    }
    Basement::GEvent::Call(Common::Events::CommonEvents::hardCurrencyBought);
    for (const auto& card : gems) {
        EXPECT_FALSE(Big(*card));
    }
}

TEST_F(BankCardsTest, ABoughtCurrencyOrAPackWithoutBonusShowsTheSmallSticker) {
    // Set before the cards are built and with no event raised, so the gem cards must take their
    // state from the model.
    context->GetChild<Game::BusinessLogic::Models::PurchasesModel>("Purchases")->IsHardBought(true);
    BuildBank();
    EXPECT_TRUE(Big(*coins[0]));
    for (const auto& card : gems) {
        EXPECT_FALSE(Big(*card));
        EXPECT_FALSE(card->GiveDoubleReward());
    }
    // Coins still count as not bought here, as coins[0] has just shown, so the small sticker on
    // this card comes from the pack's own data.
    BankItemData plain{"tobble.coins500",
                       "Plain",
                       "SmallPack",
                       500,
                       0,
                       Game::BusinessLogic::Models::SimpleResourceType::Soft,
                       false};
    auto card = Make<C::BankSoftCurrencyCard>("BankSoftCurrencyCard",
                                              [&](C::BankSoftCurrencyCard& c) { c.Setup(plain, true); });
    EXPECT_FALSE(Big(*card));
    EXPECT_EQ(TextOf(*card, "_RewardText"), "500");
}

TEST_F(BankCardsTest, ADroppedCardNoLongerHearsGrants) {
    BuildBank();
    // Counted after all cards are built and compared as a difference, because the other cards
    // listen to the same event.
    const int before = Basement::GEvent::HandlersCount(Common::Events::CommonEvents::softCurrencyBought);
    coins[0]->Drop();
    EXPECT_EQ(Basement::GEvent::HandlersCount(Common::Events::CommonEvents::softCurrencyBought), before - 1);
    Basement::GEvent::Call(Common::Events::CommonEvents::softCurrencyBought);
    EXPECT_FALSE(Shown(*coins[1], "_BigStickerImage"));
}

TEST_F(BankCardsTest, TheFreeGemsButtonOnlyLogsUntilTheCardIsDropped) {
    using Free = ::Ui::Screens::Menu::Cards::BankFreeHardCurrencyCard;
    auto card = Make<Free>("BankFreeHardCurrencyCard");
    const int beforeSounds = static_cast<int>(sounds.size());
    // Both counts are taken after the card is made, so whatever its creation logs or plays is left
    // out.
    const std::size_t lines = log->Count();
    Click(*card, Free::ButtonGetCurrencyKey);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, Free::ClickedLine));
    EXPECT_EQ(log->Count(), lines + 1);
    EXPECT_EQ(static_cast<int>(sounds.size()), beforeSounds) << "no sound, no purchase";
    EXPECT_TRUE(store->purchases.empty());
    // The test still holds the card after Drop, so the second click goes to the same object and
    // only the listener is gone.
    card->Drop();
    Click(*card, Free::ButtonGetCurrencyKey);
    EXPECT_EQ(log->Count(), lines + 1) << "the dropped card no longer listens";
}

}  // namespace
}  // namespace MenuCardsTests
