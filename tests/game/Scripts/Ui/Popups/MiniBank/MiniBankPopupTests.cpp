#include "tests/game/Scripts/Ui/Screens/Roulette/ShopWindowsFixture.h"

#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/PurchasesModel.h"
#include "game/Scripts/Ui/Popups/MiniBank/MiniBankPopup.h"

namespace ShopWindowsTests {
namespace {

using Ui::Popups::MiniBank::MiniBankPopup;

constexpr const char* Bank = R"({
  "bankSoftCurrencyData": [
    {"purchaseId": "coins.s", "tag": "SmallPack", "reward": 500, "firstPurchaseReward": 500},
    {"purchaseId": "coins.m", "tag": "MediumPack", "reward": 1500, "firstPurchaseReward": 1500},
    {"purchaseId": "coins.l", "tag": "LargePack", "reward": 5000, "firstPurchaseReward": 0}],
  "bankHardCurrencyData": [
    {"purchaseId": "gems.s", "tag": "SmallPack", "reward": 50, "firstPurchaseReward": 50, "rewardType": 1},
    {"purchaseId": "gems.m", "tag": "MediumPack", "reward": 150, "firstPurchaseReward": 150, "rewardType": 1}]})";

class MiniBankPopupTest : public ShopWindowsFixture {
protected:
    void SetUp() override {
        ShopWindowsFixture::SetUp();
        configs->bank = Record<D::BankConfig>(Bank);
    }

    std::shared_ptr<MiniBankPopup> Open(WindowType type, int cost) {
        auto popup = ui->popups->Get<MiniBankPopup>(type);
        popup->Setup(Record<D::WeaponDescriptions::WeaponConfig>(
            R"({"gettingRequirementConfig": {"type": 0, "cost": )" + std::to_string(cost) + "}}"));
        ui->popups->ShowPopup(popup, WindowType::None, 0.0f);
        Run(0.6);
        return popup;
    }

    // The picture placed under a pack's content root ("" without one).
    static std::string Picture(const MiniBankPopup& popup, int slot) {
        const auto* root = popup.GetRectangle("_ContentImageRoot" + std::to_string(slot));
        return root->GetTransform().ChildCount() == 1
                   ? root->GetTransform().GetChild(0)->GetGameObject().Name()
                   : std::to_string(root->GetTransform().ChildCount());
    }
};

// The first pack is the first that covers the shortfall, else the last; the second two places later,
// else the last.
TEST_F(MiniBankPopupTest, TheTwoPacksFollowTheShortfall) {
    using Item = MiniBankPopup::BankItemData;
    const std::vector<Item> three = {{"a", "", "", 500}, {"b", "", "", 1500}, {"c", "", "", 5000}};
    const std::vector<Item> two(three.begin(), three.begin() + 2);
    const struct {
        const char* name;
        const std::vector<Item>* packs;
        float amount;
        int cost;
        std::size_t first;
        std::size_t second;
    } cases[] = {
        {"covered by the smallest", &three, 100.0f, 600, 0, 2},
        {"needs the middle one", &three, 100.0f, 1500, 1, 2},
        {"far short", &three, 0.0f, 100000, 2, 2},
        {"fewer than three packs", &two, 0.0f, 400, 0, 1},
        {"one pack", &three, 0.0f, 0, 0, 2},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto chosen = MiniBankPopup::GetItems(*row.packs, row.amount, row.cost);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ((*chosen)[0], row.first);
        EXPECT_EQ((*chosen)[1], row.second);
    }
    EXPECT_FALSE(MiniBankPopup::GetItems({}, 0.0f, 10).has_value());
}

// The coin bank for a player 1000 short: the medium and the large pack, their pictures by tag, the big
// sticker while no coin pack was ever bought and the pack has a bonus; prices from the store. Once a
// coin pack is bought only small stickers show there, while the gem bank keeps its big ones. No click
// is heard, only the popup's appearance.
TEST_F(MiniBankPopupTest, PicturesStickersAndPricesFollowThePacks) {
    currency->soft = 600.0f;
    auto popup = Open(WindowType::CoinsMiniBankOffer, 1600);
    ASSERT_EQ(popup->items().size(), 2u);
    EXPECT_EQ(popup->items()[0].purchaseId, "coins.m");
    EXPECT_EQ(popup->items()[1].purchaseId, "coins.l");
    EXPECT_EQ(Picture(*popup, 1), "PictureMediumPack(Clone)");
    EXPECT_EQ(Picture(*popup, 2), "PictureLargePack(Clone)");
    EXPECT_TRUE(Shown(*popup, "_BigStickerImage1"));
    EXPECT_FALSE(Shown(*popup, "_SmallStickerImage1"));
    EXPECT_FALSE(Shown(*popup, "_BigStickerImage2")) << "no bonus on the large pack";
    EXPECT_TRUE(Shown(*popup, "_SmallStickerImage2"));
    EXPECT_EQ(TextOf(*popup, "_SmallTextPrice1"), "1500");
    EXPECT_EQ(TextOf(*popup, "_BigTextPrice1"), "1500 + 1500");
    EXPECT_EQ(TextOf(*popup, "_ApplyButtonTextPrice1"), "P:coins.m");
    EXPECT_EQ(TextOf(*popup, "_ApplyButtonTextPrice2"), "P:coins.l");
    Click(*popup, "_CloseButton");
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::CoinsMiniBankOffer});
    EXPECT_EQ(sounds, std::vector<std::string>{"UI/popup_appear"});
    Run(1.0);

    context
        ->GetChild<Game::BusinessLogic::Models::PurchasesModel>(
            Game::BusinessLogic::Base::Entities::Purchases)
        ->IsSoftBought(true);
    popup = Open(WindowType::CoinsMiniBankOffer, 1600);
    EXPECT_FALSE(Shown(*popup, "_BigStickerImage1"));
    EXPECT_TRUE(Shown(*popup, "_SmallStickerImage1"));
    const auto gems = Open(WindowType::GemsMiniBankOffer, 60);
    EXPECT_EQ(gems->items()[0].purchaseId, "gems.m") << "no gems: 50 does not cover 60";
    EXPECT_EQ(gems->items()[1].purchaseId, "gems.m");
    EXPECT_EQ(Picture(*gems, 1), "PictureMediumPack(Clone)");
    EXPECT_EQ(Picture(*gems, 2), "0") << "the same pack twice: its picture goes to the first root";
    EXPECT_TRUE(Shown(*gems, "_BigStickerImage1"));
}

// A pack bought closes the bank; a failed purchase leaves it open.
TEST_F(MiniBankPopupTest, ASuccessfulPurchaseClosesIt) {
    const auto popup = Open(WindowType::CoinsMiniBankOffer, 400);
    Click(*popup, "_ApplyButton2");
    EXPECT_EQ(store->purchases, std::vector<std::string>{"coins.l"});
    store->Complete(false);
    EXPECT_TRUE(ui->popups->hides.empty());
    Click(*popup, "_ApplyButton1");
    EXPECT_EQ(store->purchases.back(), "coins.s");
    store->Complete(true);
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::CoinsMiniBankOffer});
    EXPECT_EQ(sounds, std::vector<std::string>{"UI/popup_appear"}) << "no click sound";
}

// Without packs there is nothing to offer: the error is logged and the bank closes once it shows.
TEST_F(MiniBankPopupTest, AnEmptyPackListLogsAndCloses) {
    configs->bank = Record<D::BankConfig>("{}");
    const auto popup = Open(WindowType::GemsMiniBankOffer, 10);
    EXPECT_TRUE(popup->items().empty());
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::GemsMiniBankOffer});
    EXPECT_TRUE(log->Contains("[MiniBankPopup] the bank has no gem packs"));
    Run(1.0);
    EXPECT_EQ(popup->CurrentState(), EffectGUIBehaviourState::Destroyed);
}

}  // namespace
}  // namespace ShopWindowsTests
