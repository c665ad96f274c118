/*
 * Drives the slot screen's grand prix and bank panels through the machine's own buttons and checks
 * what they show after each step. The grand prix tests follow one collection from list to zoomed
 * browser and back, with taps landing at awkward moments. The bank tests walk its two-step close
 * and compare item prices and purchases with the ids in the record. Open() has to come first in
 * each test, because both panel helpers reach through the created screen. Run() then moves the
 * animations on, and the fixture's model, store and sound journal hold the results that are
 * checked.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/BankContent.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/GrandPrixContent.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsShopItem.h"
#include "tests/game/Scripts/Ui/Screens/SlotsRoulette/SlotsFixture.h"

namespace SlotsTests {
namespace {

using Ui::Screens::SlotsRoulette::BankContent;
using Ui::Screens::SlotsRoulette::CardsCollection;
using Ui::Screens::SlotsRoulette::CollectionCard;
using Ui::Screens::SlotsRoulette::GrandPrixContent;
using Ui::Screens::SlotsRoulette::SlotsShopItem;

// Both helpers press the machine's button on each call, so calling one again is also how a test
// reopens a panel, and each call adds a click to the sound journal.
class GrandPrixAndBankTest : public SlotsFixture {
protected:
    GrandPrixContent& GrandPrix() {
        Machine().OnGrandPrixButtonClicked();
        // The static cast has no check at run time, so the content type asked for here must match
        // the class.
        return *static_cast<GrandPrixContent*>(screen->Content(SlotsRouletteContentType::GrandPrix));
    }
    BankContent& Bank() {
        Machine().OnBankButtonClicked();
        return *static_cast<BankContent*>(screen->Content(SlotsRouletteContentType::Bank));
    }
    // Invokes the button's event directly with no pointer involved, so a card can be tapped
    // wherever it lies on the screen.
    static void Tap(CollectionCard& card) { card.button->OnClick().Invoke(); }
};

TEST_F(GrandPrixAndBankTest, CollectionsListEveryWeaponAndShowTheCardsWonSinceTheLastVisit) {
    SpinsWithoutGifts(0);
    Open();
    GrandPrixContent& prix = GrandPrix();
    const auto& collections = prix.CardsCollections();
    ASSERT_EQ(collections.size(), Config().CardsCollections().Count());
    std::size_t i = 0;
    // The collections must come in the record's own order, because the index moves along with this
    // iteration. The size check above keeps it in range.
    for (const auto& [weapon, data] : Config().CardsCollections()) {
        const CardsCollection& collection = *collections[i++];
        EXPECT_EQ(collection.weaponId(), weapon);
        EXPECT_EQ(collection.weaponText->GetText(), weapon);
        ASSERT_EQ(collection.cards().size(), data.CardDatas().Dictionary().Count());
        for (const auto& card : collection.cards()) {
            EXPECT_FALSE(card->IsUnlocked()) << card->Id();
        }
    }
    const CardsCollection& first = *collections.front();
    // Card 1 rather than card 0 is unlocked, so the checks below can tell one unlocked card from a
    // whole unlocked row or a shifted index.
    const std::string won = first.cards()[1]->Id();
    // The card goes straight into the model while the panel is open. The panel is then closed and
    // shown again, which is when the new card has to appear.
    SlotsModel().AddUnlockedCard(first.weaponId(), won);
    prix.OnCloseButtonClicked();
    EXPECT_TRUE(Machine().GetGameObject().ActiveSelf());
    // The earlier references stay in use after this call, so reopening has to refresh the same
    // collection objects.
    GrandPrix();
    EXPECT_TRUE(first.cards()[1]->IsUnlocked());
    EXPECT_FALSE(first.cards()[0]->IsUnlocked());
    EXPECT_EQ(first.cards()[1]->cardNumberText->GetText(),
              std::to_string(Config().CardDatas().At(won).Number));
}

// A tap zooms a collection in (2.8, 0.35 s); taps during the zoom do nothing; a tap on its cards or the
// background zooms it back.
TEST_F(GrandPrixAndBankTest, TheZoomIgnoresTapsMidTransition) {
    Open();
    GrandPrixContent& prix = GrandPrix();
    CardsCollection& first = *prix.CardsCollections()[0];
    CardsCollection& second = *prix.CardsCollections()[1];
    engine::Transform& cards = first.CardsRoot()->GetTransform();
    Tap(*first.cards()[0]);
    EXPECT_TRUE(prix.isCollectionTransiting());
    EXPECT_TRUE(prix.collectionBrowser->ActiveSelf());
    EXPECT_EQ(prix.SelectedCollection(), &first);
    // An open collection's cards hang under the browser's scroll root. Closing has to give them
    // back to their own collection, as checked further down.
    EXPECT_EQ(cards.Parent(), &prix.horizontalScrollRoot->GetTransform());
    Tap(*second.cards()[0]);  // mid-transition
    Tap(*first.cards()[1]);
    // After 0.2 s the 0.35 s zoom is still running, and the second 0.2 s brings the total to 0.4
    // s, just past its end.
    Run(0.2);
    EXPECT_EQ(prix.SelectedCollection(), &first);
    Run(0.2);
    EXPECT_FALSE(prix.isCollectionTransiting());
    EXPECT_NEAR(cards.LocalScale().x, prix.collectionViewScale, 1e-3f);
    EXPECT_NEAR(prix.browserBackground->GetColor().a, prix.backgroundFadeValue, 1e-3f);
    EXPECT_TRUE(first.cards()[0]->cardNameText->GetGameObject().ActiveSelf()) << "names shown";

    Tap(*first.cards()[2]);  // a card of the open collection closes it
    EXPECT_TRUE(prix.isCollectionTransiting());
    Run(0.4);
    EXPECT_EQ(prix.SelectedCollection(), nullptr);
    EXPECT_FALSE(prix.collectionBrowser->ActiveSelf());
    EXPECT_EQ(cards.Parent(), &first.GetGameObject().GetTransform());
    EXPECT_NEAR(cards.LocalScale().x, 1.0f, 1e-3f);
    EXPECT_FALSE(first.cards()[0]->cardNameText->GetGameObject().ActiveSelf());

    // Opening the other collection shows that the first close left nothing locked, and it gives
    // the background click something to close.
    Tap(*second.cards()[1]);
    Run(0.4);
    prix.OnBrowserBackgroundClicked();
    Run(0.4);
    EXPECT_EQ(prix.SelectedCollection(), nullptr);
    // The two taps ignored during the zoom still click, so all five card taps count although two
    // of them change nothing.
    EXPECT_EQ(sounds->Count("play UI/button_click"), 7);  // five card taps, the background, the panel switch
}

// The panel is closed while its cards still hang in the browser at zoomed scale. The next visit
// must start with no selection and with the cards back under their collection at scale 1.
TEST_F(GrandPrixAndBankTest, ClosingWithACollectionOpenPutsItsCardsBack) {
    Open();
    GrandPrixContent& prix = GrandPrix();
    CardsCollection& first = *prix.CardsCollections()[0];
    Tap(*first.cards()[0]);
    Run(0.4);
    // No frames run from here to the checks, so the cards must be put back at once and not by the
    // timed zoom.
    prix.OnCloseButtonClicked();
    GrandPrix();
    EXPECT_EQ(prix.SelectedCollection(), nullptr);
    EXPECT_FALSE(prix.collectionBrowser->ActiveSelf());
    EXPECT_EQ(first.CardsRoot()->GetTransform().Parent(), &first.GetGameObject().GetTransform());
    EXPECT_NEAR(first.CardsRoot()->GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

// The first close only swaps page one for page two. The second hides the panel, stops the bear and
// brings the machine back.
TEST_F(GrandPrixAndBankTest, TheBankClosesInTwoTaps) {
    Open();
    BankContent& bank = Bank();
    EXPECT_TRUE(bank.screen1->ActiveSelf());
    EXPECT_FALSE(bank.screen2->ActiveSelf());
    EXPECT_TRUE(bank.IsBearAnimating());
    EXPECT_EQ(bank.BearAnimation(), "dance") << "the rig's own track-0 animation";
    // The bear's parts ride the bones of its rig: the head turns as the dance plays.
    ASSERT_NE(bank.bearSkeleton.Get(), nullptr);
    const engine::Transform* head = bank.bearSkeleton->GetTransform().Find("head");
    ASSERT_NE(head, nullptr);
    // The angle is read twice, 0.2 s apart. A rig that reports its animation but does not move its
    // bones would fail the comparison.
    const float before = head->EulerAngles().z;
    Run(0.2);
    EXPECT_GT(std::abs(head->EulerAngles().z - before), 1.0f);
    bank.OnCloseButtonClicked();
    EXPECT_FALSE(bank.screen1->ActiveSelf());
    EXPECT_TRUE(bank.screen2->ActiveSelf());
    EXPECT_TRUE(bank.GetGameObject().ActiveSelf());
    bank.OnCloseButtonClicked();
    EXPECT_FALSE(bank.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Machine().GetGameObject().ActiveSelf());
    EXPECT_FALSE(bank.IsBearAnimating());
    // Opened again, it starts on the first page.
    Bank();
    EXPECT_TRUE(bank.screen1->ActiveSelf());
}

// Items price and buy the store id their key maps to; a key the record does not map clicks and buys
// nothing.
TEST_F(GrandPrixAndBankTest, ShopItemsPriceAndBuyTheMappedStoreId) {
    Open();
    BankContent& bank = Bank();
    // Half a second gives the items time to finish scaling in before they are read.
    Run(0.5);
    const auto items = bank.GetGameObject().GetComponentsInChildren<SlotsShopItem>(false);  // the first page
    ASSERT_GE(items.size(), 2u);
    for (SlotsShopItem* item : items) {
        // Find returns a null pointer for an unknown key, so the assertion must come before the id
        // is read for the price.
        const std::string* id = Config().PurchaseIds().Dictionary().Find(item->configPurchaseId);
        ASSERT_NE(id, nullptr) << item->configPurchaseId;
        EXPECT_EQ(item->priceText->GetText(), "P:" + *id) << "the price of the item it buys";
    }
    SlotsShopItem& item = *items.front();
    item.buyButton->OnClick().Invoke();
    item.imageButton->OnClick().Invoke();
    const std::string mapped = *Config().PurchaseIds().Dictionary().Find(item.configPurchaseId);
    // The price button and the picture both buy, and both buy the same pack, hence the mapped id
    // twice.
    EXPECT_EQ(store->purchases, (std::vector<std::string>{mapped, mapped}));

    // Clearing the journal drops the clicks of the two purchases, so the single click counted
    // below belongs to the unmapped key.
    sounds->entries.clear();
    item.configPurchaseId = "NoSuchPack";
    item.Buy();
    // The two purchases are the earlier ones; the unmapped key has added none.
    EXPECT_EQ(store->purchases.size(), 2u);
    EXPECT_EQ(sounds->Count("play UI/button_click"), 1);
    EXPECT_TRUE(log->Contains("[SlotsShopItem] no store id for \"NoSuchPack\""));
}

}  // namespace
}  // namespace SlotsTests
