/*
 * Opens the offer popups over a fake store, promo source and popup list, presses their buttons and
 * checks what follows. A press on apply leads to a purchase, a grant or an opened link, and the
 * tests then read the recorded purchases, visits, links and hides beside the popup's own state.
 * Time moves only when a test runs the clock, so closing is seen in steps: the hide request,
 * Closing, then Destroyed. One test opens no popup and compares the shipped offer and purchase
 * records with each other instead.
 */
#include <gtest/gtest.h>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/BloodOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/NoAdsOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/SpecialOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/PurchasesConfig.h"
#include "game/Scripts/Ui/Popups/OfferPopups/BloodOfferPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/GetFreeWeaponInstagramPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/GetFreeWeaponRewardedVideoPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/NoAdsOfferPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/NoInternetPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/PackOfferPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/SocialSubscriptionPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/SpecialOfferPopup.h"
#include "game/Scripts/Ui/Popups/WeaponRewardGettingPopup/WeaponRewardGettingPopup.h"
#include "tests/game/Scripts/Ui/Popups/PopupsFixture.h"

namespace PopupsTests {
namespace {

using Ui::Popups::OfferPopups::OfferPopup;
using S = EffectGUIBehaviourState;

class OfferPopupsTest : public PopupsFixture {
protected:
    // Runs the clock past the appearance, so that a caller's clicks land on a Visible popup. The
    // state check does not stop the test: a popup stuck in another state is still returned, and
    // the caller's own checks go on.
    template <class T>
    std::shared_ptr<T> OpenVisible(WindowType type) {
        auto popup = Open<T>(type);
        Run(0.3);  // the popup effect's 0.2 s
        EXPECT_EQ(popup->CurrentState(), S::Visible);
        return popup;
    }
};

// The purchase popups: price at creation, a failed purchase keeps them applicable, a successful
// one unwires the apply button and closes them once.
TEST_F(OfferPopupsTest, PurchasePopupsBuyTheirItemAndCloseOnlyOnSuccess) {
    struct Row {
        WindowType type;
        const char* purchaseId;
        // Seconds from the successful purchase to the hide request; 0 expects the request within
        // Complete(true) itself.
        double closeAfter;  // the pack animates first
    };
    const Row rows[] = {{WindowType::BloodOffer, "tobble.blood", 0.0},
                        {WindowType::SpecialX2Offer, "tobble.special", 0.0},
                        {WindowType::NoAdsOffer, "tobble.noads", 0.0},
                        {WindowType::PackOffer, "tobble.startpack", 1.8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        // The recorded lists are shared by the rows, and the checks below compare them whole, so
        // each row must start from empty ones.
        store->purchases.clear();
        ui->popups->hides.clear();
        auto popup = OpenVisible<OfferPopup>(row.type);
        EXPECT_EQ(TextOf(*popup, "_PriceText"), std::string("P:") + row.purchaseId);

        Click(*popup, "_ApplyButton");
        // The failure has to come before the success, because a success unwires the button. The
        // second click then shows that the popup can still buy, which is why the product is listed
        // twice below.
        store->Complete(false);
        EXPECT_TRUE(popup->IsApplyWired());
        EXPECT_TRUE(ui->popups->hides.empty());
        Click(*popup, "_ApplyButton");
        store->Complete(true);
        EXPECT_EQ(store->purchases, (std::vector<std::string>{row.purchaseId, row.purchaseId}));
        EXPECT_FALSE(popup->IsApplyWired());
        Click(*popup, "_ApplyButton");  // unwired: nothing more is bought
        EXPECT_EQ(store->purchases.size(), 2u);
        if (row.closeAfter > 0.0) {
            EXPECT_TRUE(ui->popups->hides.empty());
            // The hide is bracketed rather than timed exactly: for the pack's 1.8 s, nothing may
            // be hidden after 1.7 s, and the request must be there by 1.9 s.
            Run(row.closeAfter - 0.1);
            EXPECT_TRUE(ui->popups->hides.empty());
            Run(0.2);
        }
        // A single entry also shows that the click on the unwired button asked for no second
        // close.
        EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{row.type});
        Run(0.3);
        EXPECT_EQ(popup->CurrentState(), S::Destroyed);
    }
}

// Every product the purchase popups sell has purchase rewards in the shipped records, and a pack's
// rewards are what its popup shows: each listed weapon, its coins and its gems.
TEST_F(OfferPopupsTest, ShippedProductsOfThePurchasePopupsGrantWhatThePopupsShow) {
    namespace OD = D::OfferDescriptions;
    using Game::Purchases::PurchaseRewardType;
    const auto offers =
        engine::Resources::Load<D::OffersConfigsContainer>("Configs/Economy/OffersConfigsContainer");
    const auto purchases = engine::Resources::Load<D::PurchasesConfig>("Configs/Economy/PurchasesConfig");
    ASSERT_TRUE(offers && purchases);
    using Offer = Game::BusinessLogic::Models::OfferType;
    for (Offer type : {Offer::BloodOffer, Offer::StartPackOffer, Offer::MasterPackOffer, Offer::SpecialOffer,
                       Offer::NoAds}) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto config = offers->OfferConfigs()[type];
        std::string id;
        // The id is read through the concrete config types in turn. A null config or one of
        // another type matches no branch and leaves the id empty, which the assert after the chain
        // catches.
        if (const auto pack = std::dynamic_pointer_cast<OD::PackOfferConfig>(config)) {
            id = pack->PurchaseId();
        } else if (const auto blood = std::dynamic_pointer_cast<OD::BloodOfferConfig>(config)) {
            id = blood->PurchaseId();
        } else if (const auto special = std::dynamic_pointer_cast<OD::SpecialOfferConfig>(config)) {
            id = special->PurchaseId();
        } else if (const auto noAds = std::dynamic_pointer_cast<OD::NoAdsOfferConfig>(config)) {
            id = noAds->PurchaseId();
        }
        ASSERT_FALSE(id.empty());
        const std::vector<Game::Purchases::PurchaseReward>* rewards = nullptr;
        // The search does not stop at a match, so if an id were listed twice, the later list would
        // be the one compared.
        for (const auto& [purchaseId, list] : purchases->PurchasesData()) {
            if (purchaseId == id) {
                rewards = &list;
            }
        }
        ASSERT_NE(rewards, nullptr) << id << " has no purchase rewards";
        ASSERT_FALSE(rewards->empty()) << id;
        const auto pack = std::dynamic_pointer_cast<OD::PackOfferConfig>(config);
        // For the offers that are not packs, a non-empty reward list is enough; the comparison of
        // contents below is for packs.
        if (!pack) {
            continue;
        }
        std::vector<std::string> weapons;
        int coins = 0, gems = 0;
        for (const auto& reward : *rewards) {
            if (reward.Type() == PurchaseRewardType::Weapon) {
                weapons.push_back(reward.WeaponId());
            }
            // Amounts are summed over the entries, so two Soft rewards of 200 and 300 would match
            // a pack that shows 500 coins.
            coins += reward.Type() == PurchaseRewardType::Soft ? reward.Count() : 0;
            gems += reward.Type() == PurchaseRewardType::Hard ? reward.Count() : 0;
        }
        std::vector<std::string> shown;
        for (const auto& weapon : pack->WeaponPackDataList()) {
            shown.push_back(weapon.id);
        }
        // The lists are compared in order: the same weapons in another sequence, or one listed
        // twice on one side, would fail.
        EXPECT_EQ(weapons, shown);
        EXPECT_EQ(coins, pack->CoinsPackData().amount);
        EXPECT_EQ(gems, pack->GemsPackData().amount);
    }
}

TEST_F(OfferPopupsTest, CloseButtonAndBackgroundCloseEveryOffer) {
    const WindowType types[] = {WindowType::BloodOffer,
                                WindowType::SpecialX2Offer,
                                WindowType::NoAdsOffer,
                                WindowType::PackOffer,
                                WindowType::SocialSubscriptionOffer,
                                WindowType::GetFreeWeaponInstagramOffer,
                                WindowType::GetFreeWeaponRewardedVideoOffer,
                                WindowType::NoInternetPopup};
    // Both ways out are tried on all eight types, sixteen openings in all. Running each one to
    // Destroyed keeps a closing popup from overlapping the next.
    for (const char* element : {"_CloseButton", "_Background"}) {
        for (WindowType type : types) {
            SCOPED_TRACE(std::string(element) + " " + std::to_string(static_cast<int>(type)));
            auto popup = OpenVisible<OfferPopup>(type);
            Click(*popup, element);
            EXPECT_EQ(popup->CurrentState(), S::Closing);
            Run(0.3);
            EXPECT_EQ(popup->CurrentState(), S::Destroyed);
        }
    }
    // The list is not cleared between the openings, so a purchase started by any of the closing
    // clicks would still show here.
    EXPECT_TRUE(store->purchases.empty());
}

TEST_F(OfferPopupsTest, ContentTextsAreFilledFromTheRecords) {
    // Fetched and shown by hand, because Initialize must choose the master pack before the popup
    // is shown. A pack popup from Open sells the start pack, as the purchase test's rows show.
    auto pack = ui->popups->Get<Ui::Popups::OfferPopups::PackOfferPopup>(WindowType::PackOffer);
    pack->Initialize(Game::BusinessLogic::Models::OfferType::MasterPackOffer);
    ui->popups->ShowPopup(pack, WindowType::None, 0.0f);
    EXPECT_EQ(TextOf(*pack, "_ProductWeaponContentText"), "Royal Pistol");  // one weapon: its id
    EXPECT_EQ(TextOf(*pack, "_ProductCoinsContentText"), "500 COINS");
    EXPECT_EQ(TextOf(*pack, "_ProductGemsContentText"), "20 GEMS");
    EXPECT_EQ(TextOf(*pack, "_PriceText"), "P:tobble.masterpack");

    // Open without the wait is enough from here on, since the texts are read and nothing is
    // clicked.
    auto noAds = Open<OfferPopup>(WindowType::NoAdsOffer);
    EXPECT_EQ(TextOf(*noAds, "_CoinsText"), "300 COINS");
    EXPECT_EQ(TextOf(*noAds, "_GemsText"), "10 GEMS");

    auto social = Open<OfferPopup>(WindowType::SocialSubscriptionOffer);
    EXPECT_EQ(TextOf(*social, "_ContentText1"), "500 COINS");
    EXPECT_EQ(TextOf(*social, "_ContentText2"), "20 GEMS");
}

TEST_F(OfferPopupsTest, SocialVisitGrantsFirstThenReportsAndOpensTheLinkAndSkipsOnClose) {
    auto visit = OpenVisible<Ui::Popups::OfferPopups::GetFreeWeaponInstagramPopup>(
        WindowType::GetFreeWeaponInstagramOffer);
    EXPECT_EQ(visit->PromoLink(), promo->link);
    const auto weapon = Weapon("WatchAdWeapons", "Bat");
    ASSERT_TRUE(weapon);
    // The weapon must start untaken, or the check for it after the click would pass without a
    // grant.
    ASSERT_FALSE(weapon->IsTaken());
    // By the time the click returns, both the grant and the link have happened, so their order can
    // be seen only from inside the opener. It notes with the url whether the weapon was already
    // taken.
    engine::Application::SetUrlOpener([this, weapon](const std::string& url) {
        opened.push_back(url + (weapon->IsTaken() ? " after the grant" : " before the grant"));
        return true;
    });
    Click(*visit, "_ApplyButton");
    Click(*visit, "_ApplyButton");  // unwired at the first tap
    EXPECT_TRUE(weapon->IsTaken());
    EXPECT_EQ(promo->visits, std::vector<std::string>{"Opened periodical_show"});
    EXPECT_EQ(opened, std::vector<std::string>{promo->link + " after the grant"});
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::GetFreeWeaponInstagramOffer});
    // Lets the first popup finish closing before another of the same type is opened.
    Run(0.3);

    auto skipped = OpenVisible<Ui::Popups::OfferPopups::GetFreeWeaponInstagramPopup>(
        WindowType::GetFreeWeaponInstagramOffer);
    Click(*skipped, "_CloseButton");
    // The visits add up over both popups: the first reported Opened and no Skipped when it closed
    // after apply, and the second adds Skipped alone.
    EXPECT_EQ(promo->visits, (std::vector<std::string>{"Opened periodical_show", "Skipped periodical_show"}));
}

TEST_F(OfferPopupsTest, HostilePromoLinksAreRefusedWithoutAShell) {
    for (const char* link : {"", "file:///etc/passwd", "javascript:alert(1)", "https://x.invalid/;rm -rf ~",
                             "$(touch /tmp/tobble-pwned)"}) {
        SCOPED_TRACE(link);
        // Set before the popup opens, so the link is in place whether it is read at opening or at
        // the click.
        promo->link = link;
        auto visit = OpenVisible<Ui::Popups::OfferPopups::GetFreeWeaponInstagramPopup>(
            WindowType::GetFreeWeaponInstagramOffer);
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        opened.clear();
        Click(*visit, "_ApplyButton");
        // Only an http(s) or store link reaches the opener.
        for (const auto& url : opened) {
            // A refused link leaves the list empty and this loop has nothing to check; a link that
            // did reach the opener must pass the engine's own filter.
            EXPECT_TRUE(engine::Application::IsAllowedUrl(url)) << url;
        }
        Run(0.3);
    }
    // A shell expanding the last link would run its touch and create this file.
    EXPECT_FALSE(std::filesystem::exists("/tmp/tobble-pwned"));
}

TEST_F(OfferPopupsTest, SocialSubscriptionPaysOnceAndOpensTheStorePage) {
    auto social = OpenVisible<OfferPopup>(WindowType::SocialSubscriptionOffer);
    Click(*social, "_ApplyButton");
    Click(*social, "_ApplyButton");  // a tap during the close pays nothing more
    // One payment matches the 500 coins and 20 gems in the popup's texts; paying on the second tap
    // too would give 1000 and 40.
    EXPECT_EQ(currency->soft, 500.0f);
    EXPECT_EQ(currency->hard, 20.0f);
    EXPECT_EQ(opened, std::vector<std::string>{
                          Ui::Popups::OfferPopups::SocialSubscriptionPopup::PromotedApplicationLink});
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::SocialSubscriptionOffer});
}

TEST_F(OfferPopupsTest, FreeWeaponIsTakenAndAnnounced) {
    auto free = OpenVisible<Ui::Popups::OfferPopups::GetFreeWeaponRewardedVideoPopup>(
        WindowType::GetFreeWeaponRewardedVideoOffer);
    const auto weapon = Weapon("WatchAdWeapons", "Bat");
    ASSERT_TRUE(weapon);
    Click(*free, "_ApplyButton");
    // No time is run between the click and these checks, so the grant, the hide request and the
    // reward popup must all come within the click.
    EXPECT_TRUE(weapon->IsTaken());
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::GetFreeWeaponRewardedVideoOffer});
    std::shared_ptr<Ui::Popups::WeaponRewardGettingPopup> reward;
    // Stops the test when no reward popup is active, since the pointer filled in here is
    // dereferenced below.
    ASSERT_TRUE(ui->popups->TryGetActivePopup(WindowType::WeaponReward, reward));
    EXPECT_EQ(reward->WeaponId(), "Bat");
    EXPECT_EQ(TextOf(*reward, "_TitleText"), "BAT");
}

// Unlike the other offers, apply neither closes this popup nor asks for a hide, so it stays
// Visible until the close button or the background is pressed.
TEST_F(OfferPopupsTest, NoInternetApplyOnlyClicks) {
    auto notice = OpenVisible<OfferPopup>(WindowType::NoInternetPopup);
    Click(*notice, "_ApplyButton");
    EXPECT_EQ(notice->CurrentState(), S::Visible);
    EXPECT_TRUE(ui->popups->hides.empty());
}

}  // namespace
}  // namespace PopupsTests
