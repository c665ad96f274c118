#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"
#include "game/Scripts/Ui/Screens/Main/MainUi.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CouponOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/DailyRewardOfferBoxCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/DailyRewardOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardSoftCoin.h"
#include "game/Scripts/Ui/Screens/Menu/MenuScreen.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/AnimatedTab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoryCard.h"
#include "game/Scripts/Ui/Screens/Roulette/CurrencyRouletteReward.h"
#include "game/Scripts/Ui/Screens/Roulette/RouletteScreen.h"
#include "tests/game/Scripts/Ui/Screens/Menu/Window/MenuWindowHelpers.h"

namespace MenuFlowWindowTests {
namespace {

namespace Cards = Ui::Screens::Menu::Cards;
using Game::BusinessLogic::Models::OfferType;
using Game::GameServices::GameServicesHub;
using Ui::Screens::Menu::Tabs::AnimatedTab;
using Ui::Screens::Menu::Tabs::WeaponCategoryCard;
using S = Ui::UiManager::EffectGUIBehaviourState;

// Later launches (the first-start subscription screen seen, none bought) with what each flow needs.
constexpr const char* Subscription =
    R"("SubscriptionModel":{"LastSubscriptionRewardTime":"0001-01-01T00:00:00",)"
    R"("StartSubscriptionShown":true,"WasSubscribed":false})";
// Exactly the pistol's 150 coins, nothing else.
const std::string PistolMoney =
    std::string("{") + Subscription + R"(,"SimpleResources":{"Soft":{"amount":150}}})";
// The first day of the daily gift claimed, the second due.
const std::string SecondGiftDay =
    std::string("{") + Subscription + R"(,"Offers":{"DailyRewardOffer":{"RewardDayIndex":1}}})";
// After the first knock-out: the coupon is the categories' offer.
const std::string AfterFirstKnockOut =
    std::string("{") + Subscription + R"(,"CurrentLevel":{"CurrentLevelIndex":1}})";

// The booted game in a window of the test's size: the shop menu opened from the HUD and used with
// the mouse, end to end (buying, the mini bank, the daily gift, the settings, the coupon's
// roulette).
class MenuFlowWindowTest : public MenuWindowTests::MenuWindowHelpers {
protected:
    // The HUD's menu button, then the menu once it is Visible with no switch running.
    std::shared_ptr<MenuScreen> OpenMenu(const MainUi& hud) {
        ClickOn(hud, MainUi::MenuButtonKey);
        return WaitForMenu();
    }

    static bool OnTab(const MenuScreen& menu, const std::string& type) {
        return menu.CurrentTab() != nullptr && menu.CurrentTab()->TypeName() == type && !menu.IsSwitching();
    }
    static bool WaitForTab(const MenuScreen& menu, const std::string& type) {
        const bool reached = RunUntil([&] { return OnTab(menu, type); }, 3.0);
        Frames(30);
        return reached;
    }

    static const std::vector<std::shared_ptr<Cards::AnimatedCard>>& CardsOf(const MenuScreen& menu) {
        static const std::vector<std::shared_ptr<Cards::AnimatedCard>> none;
        const auto* tab = dynamic_cast<const AnimatedTab*>(menu.CurrentTabWindow().get());
        return tab != nullptr ? tab->Cards() : none;
    }

    template <class Card>
    static std::shared_ptr<Card> FindCard(const MenuScreen& menu,
                                          const std::function<bool(const Card&)>& which) {
        for (const auto& card : CardsOf(menu)) {
            if (auto found = std::dynamic_pointer_cast<Card>(card); found && which(*found)) {
                return found;
            }
        }
        return nullptr;
    }

    // A click on an element that must be on screen (a player can reach it).
    static void Press(const EffectGuiBehaviour& window, const char* key) {
        const engine::GameObject* element = window.GetElement(key);
        ASSERT_NE(element, nullptr) << key;
        ASSERT_TRUE(element->ActiveInHierarchy()) << key;
        const engine::Vector2 at = CentreOnScreen(*element);
        ASSERT_TRUE(InWindow(at)) << key << " at " << at.x << ", " << at.y;
        ClickAt(at);
    }

    // Turns the wheel over the menu's strip, a notch at a time, until the element's centre is inside
    // the window (the strip is wider than a narrow window).
    static void ScrollTo(const MenuScreen& menu, const engine::GameObject& element) {
        const engine::GameObject* strip = menu.GetElement(MenuScreen::ScrollViewTabsKey);
        ASSERT_NE(strip, nullptr);
        for (int notch = 0;
             notch < 20 && CentreOnScreen(element).x > static_cast<float>(engine::Screen::Width()) * 0.9f;
             ++notch) {
            engine::Input::SetMousePosition(CentreOnScreen(*strip));
            engine::Input::AddMouseScroll({0.0f, 1.0f});
            Frames(5);
        }
        Frames(20);
    }

    // A click on a card's element, the strip first scrolled to bring it into the window.
    static void PressOnCard(const MenuScreen& menu, const Cards::AnimatedCard& card, const char* key) {
        const engine::GameObject* element = card.GetElement(key);
        ASSERT_NE(element, nullptr) << key;
        ScrollTo(menu, *element);
        Press(card, key);
    }

    // Opens a category of the categories tab by a click on its card.
    static void OpenCategory(const MenuScreen& menu, const std::string& category) {
        const auto card = FindCard<WeaponCategoryCard>(
            menu, [&category](const WeaponCategoryCard& c) { return c.categoryId() == category; });
        ASSERT_TRUE(card) << "no card for " << category;
        PressOnCard(menu, *card, WeaponCategoryCard::CardButtonKey);
        ASSERT_TRUE(WaitForTab(menu, MenuScreen::WeaponsTabName)) << category;
    }

    static std::shared_ptr<Cards::WeaponCardBase> WeaponCard(const MenuScreen& menu, const std::string& id) {
        return FindCard<Cards::WeaponCardBase>(
            menu, [&id](const Cards::WeaponCardBase& c) { return c.weaponId == id; });
    }

    static float Coins() { return GameServicesHub::CurrencyService()->SmallTokenAmount(); }
    static float Gems() { return GameServicesHub::CurrencyService()->BigTokenAmount(); }

    static std::shared_ptr<Game::BusinessLogic::Models::OfferModel> OfferCell(OfferType type) {
        const auto context =
            Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>();
        const auto cells = context ? context->GetChild<Game::BusinessLogic::Models::OfferCollection>(
                                         Game::BusinessLogic::Base::Entities::Offers)
                                   : nullptr;
        return cells ? cells->TryGetChild(Game::BusinessLogic::Models::OfferTypeNames::Name(type)) : nullptr;
    }
};

// With exactly its price the pistol is bought in its category: the coins go to 0, and a second
// later the HUD is back with the pistol in hand. Reopened, the menu is back on that category, the
// pistol no longer has a price; the grenade (400) is too dear: its buy opens the coin mini bank over
// the menu, whose close button closes it, and nothing is spent or taken.
TEST_P(MenuFlowWindowTest, AnAffordableCoinWeaponIsBoughtAndATooDearOneOpensTheMiniBank) {
    const auto hud = BootToHud(PistolMoney);
    ASSERT_TRUE(hud) << Journal();
    ASSERT_FLOAT_EQ(Coins(), 150.0f);
    auto menu = OpenMenu(*hud);
    ASSERT_TRUE(menu);
    OpenCategory(*menu, "Firearms");
    EXPECT_EQ(TextOf(*menu, MenuScreen::TitleKey), "FIREARMS");
    auto pistol = WeaponCard(*menu, "Pistol");
    ASSERT_TRUE(pistol) << "no pistol card";
    EXPECT_EQ(TextOf(*pistol, Cards::WeaponCardSoftCoin::PriceTextKey), "150");
    KeepShot("flow-firearms");
    AuditMenu(*menu);

    PressOnCard(*menu, *pistol, Cards::WeaponCardSoftCoin::BuyButtonKey);
    EXPECT_FLOAT_EQ(Coins(), 0.0f) << "exactly the price was spent";
    EXPECT_EQ(Screens()->ActiveScreenType(), WindowType::Menu) << "the obtain is reported a second later";
    ASSERT_TRUE(RunUntil(AtHud, 5.0)) << Journal();
    const auto switcher = GameServicesHub::WeaponSwitcher();
    ASSERT_TRUE(switcher);
    EXPECT_TRUE(RunUntil(
        [&switcher] {
            return switcher->ActiveWeapon() != nullptr && switcher->ActiveWeapon()->Id() == "Pistol";
        },
        3.0))
        << "the bought pistol is in hand";
    const auto taken = Ui::Popups::OfferPopups::OfferWeapons::InCollection(
        Game::BusinessLogic::Base::Entities::CurrencyWeapons, "Pistol");
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->Check());
    Frames(60);
    KeepShot("flow-hud-with-pistol");

    // The menu reopens on the category it was left on; the pistol's price is gone.
    menu = OpenMenu(*hud);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(OnTab(*menu, MenuScreen::WeaponsTabName));
    EXPECT_EQ(TextOf(*menu, MenuScreen::TitleKey), "FIREARMS");
    EXPECT_EQ(menu->previousTabs(), std::vector<std::string>{MenuScreen::WeaponCategoriesTabName});
    pistol = WeaponCard(*menu, "Pistol");
    ASSERT_TRUE(pistol);
    const engine::GameObject* bought = pistol->GetElement(Cards::WeaponCardSoftCoin::BuyButtonKey);
    ASSERT_NE(bought, nullptr);
    EXPECT_FALSE(bought->ActiveInHierarchy()) << "an owned weapon has no buy button";
    KeepShot("flow-firearms-owned");

    // Back to the categories, then the grenade, which costs more than the player has.
    Press(*menu, MenuScreen::CloseButtonKey);
    ASSERT_TRUE(WaitForTab(*menu, MenuScreen::WeaponCategoriesTabName));
    OpenCategory(*menu, "Explosives");
    const auto grenade = WeaponCard(*menu, "Grenade");
    ASSERT_TRUE(grenade) << "no grenade card";
    PressOnCard(*menu, *grenade, Cards::WeaponCardSoftCoin::BuyButtonKey);
    std::shared_ptr<EffectGuiBehaviour> bank;
    ASSERT_TRUE(RunUntil(
        [&bank] {
            bank = Popups()->TryGetActivePopup(WindowType::CoinsMiniBankOffer);
            return bank && bank->CurrentState() == S::Visible;
        },
        3.0))
        << "no coin mini bank" << Journal();
    Frames(30);
    EXPECT_EQ(Screens()->ActiveScreenType(), WindowType::Menu);
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
    KeepShot("flow-coin-mini-bank");
    Audit(*bank);
    Press(*bank, "_CloseButton");
    EXPECT_TRUE(RunUntil(
        [&bank] { return bank->CurrentState() == S::Hidden || bank->CurrentState() == S::Destroyed; }, 3.0));
    Frames(30);
    EXPECT_EQ(Popups()->CountOfActivePopups(), 0);
    EXPECT_TRUE(OnTab(*menu, MenuScreen::WeaponsTabName)) << "the menu stays on the explosives";
    const auto dear = Ui::Popups::OfferPopups::OfferWeapons::InCollection(
        Game::BusinessLogic::Base::Entities::CurrencyWeapons, "Grenade");
    ASSERT_TRUE(dear);
    EXPECT_FALSE(dear->Check());
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
    KeepShot("flow-explosives-after-mini-bank");
}

// The daily gift's box opens the days: the first day, claimed, reads "CLAIMED"; today's (the second:
// 5 gems) is larger with the claim button. A claim locks the header's bank buttons (a click on the
// coin panel changes nothing), the gems arrive after 2 s as the menu goes back to the categories,
// where the box is gone. The days shown again have the second claimed and the third due.
TEST_P(MenuFlowWindowTest, TheDailyGiftIsClaimedAndArrivesAfterItsDelay) {
    const auto hud = BootToHud(SecondGiftDay);
    ASSERT_TRUE(hud) << Journal();
    ASSERT_TRUE(GameServicesHub::OfferService());
    EXPECT_EQ(GameServicesHub::OfferService()->GetMenuScreenWeaponCategoriesTabOffer(),
              OfferType::DailyRewardOffer);
    auto menu = OpenMenu(*hud);
    ASSERT_TRUE(menu);
    const auto box = FindCard<Cards::DailyRewardOfferBoxCard>(*menu, [](const auto&) { return true; });
    ASSERT_TRUE(box) << "no daily gift box among the categories";
    PressOnCard(*menu, *box, Cards::DailyRewardOfferBoxCard::OfferCardButtonKey);
    ASSERT_TRUE(WaitForTab(*menu, MenuScreen::DailyRewardTabName));
    EXPECT_EQ(TextOf(*menu, MenuScreen::TitleKey), "DAILY GIFT");
    const auto day = [&menu](int number) {
        return FindCard<Cards::DailyRewardOfferCard>(
            *menu, [number](const Cards::DailyRewardOfferCard& c) { return c.index == number; });
    };
    const auto first = day(1);
    const auto today = day(2);
    ASSERT_TRUE(first && today);
    EXPECT_EQ(TextOf(*first, Cards::DailyRewardOfferCard::RewardDayTextKey), "CLAIMED");
    EXPECT_EQ(TextOf(*day(3), Cards::DailyRewardOfferCard::RewardDayTextKey), "DAY 3");
    EXPECT_TRUE(today->isAvailable);
    const engine::GameObject* todayObject = today->sceneObject();
    const engine::GameObject* firstObject = first->sceneObject();
    ASSERT_TRUE(todayObject != nullptr && firstObject != nullptr);
    EXPECT_NEAR(todayObject->GetTransform().LocalScale().x, firstObject->GetTransform().LocalScale().x * 1.1f,
                1e-3f);
    KeepShot("flow-daily-gift");
    AuditMenu(*menu);

    const float gems = Gems();
    PressOnCard(*menu, *today, Cards::DailyRewardOfferCard::ClaimButtonKey);
    Frames(10);
    EXPECT_FLOAT_EQ(Gems(), gems) << "the gems come after the delay";
    const auto cell = OfferCell(OfferType::DailyRewardOffer);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->CellActivated) << "the gift cell is closed by the claim";
    // The header's coin panel is locked while the reward is on its way.
    Press(*menu, MenuScreen::SoftCurrencyButtonKey);
    Frames(20);
    EXPECT_TRUE(OnTab(*menu, MenuScreen::DailyRewardTabName)) << "the claim's tab was left";
    KeepShot("flow-daily-gift-claiming");
    ASSERT_TRUE(RunUntil([&] { return Gems() > gems; }, 3.0)) << Journal();
    EXPECT_FLOAT_EQ(Gems(), gems + 5.0f);
    ASSERT_TRUE(WaitForTab(*menu, MenuScreen::WeaponCategoriesTabName));
    EXPECT_TRUE(menu->previousTabs().empty());
    Frames(90);
    EXPECT_FALSE(FindCard<Cards::DailyRewardOfferBoxCard>(*menu, [](const auto&) { return true; }))
        << "the box of a claimed day stays";
    KeepShot("flow-after-daily-gift");
    AuditMenu(*menu);

    // No box leads there any more today: the days are shown again by the menu's own switch.
    menu->SwitchToNewTab(MenuScreen::DailyRewardTabName);
    ASSERT_TRUE(WaitForTab(*menu, MenuScreen::DailyRewardTabName));
    ASSERT_TRUE(day(2) && day(3));
    EXPECT_EQ(TextOf(*day(2), Cards::DailyRewardOfferCard::RewardDayTextKey), "CLAIMED");
    EXPECT_TRUE(day(3)->isAvailable);
    KeepShot("flow-daily-gift-next-day");
}

// The menu's settings button opens the settings: sound reads "On"; a click turns it off ("Off", the
// sound setting off), another on again; the background closes the popup and the menu stays.
TEST_P(MenuFlowWindowTest, TheSettingsTurnTheSoundOffAndOn) {
    const auto hud = BootToHud();
    ASSERT_TRUE(hud) << Journal();
    const auto menu = OpenMenu(*hud);
    ASSERT_TRUE(menu);
    const auto sound = GameServicesHub::SoundManager();
    ASSERT_TRUE(sound);
    ASSERT_TRUE(sound->SoundEnabled());
    Press(*menu, MenuScreen::SettingsButtonKey);
    std::shared_ptr<EffectGuiBehaviour> settings;
    ASSERT_TRUE(RunUntil(
        [&settings] {
            settings = Popups()->TryGetActivePopup(WindowType::SettingsPopup);
            return settings && settings->CurrentState() == S::Visible;
        },
        3.0))
        << "no settings" << Journal();
    Frames(30);
    EXPECT_EQ(TextOf(*settings, "_SoundText"), "SOUND: On");
    KeepShot("flow-settings");
    Audit(*settings);

    Press(*settings, "_SoundButton");
    Frame();
    EXPECT_FALSE(sound->SoundEnabled());
    EXPECT_EQ(TextOf(*settings, "_SoundText"), "SOUND: Off");
    EXPECT_FALSE(settings->GetElement("_SoundOnImage")->ActiveSelf());
    EXPECT_TRUE(settings->GetElement("_SoundOffImage")->ActiveSelf());
    KeepShot("flow-settings-sound-off");
    Press(*settings, "_SoundButton");
    Frame();
    EXPECT_TRUE(sound->SoundEnabled());
    EXPECT_EQ(TextOf(*settings, "_SoundText"), "SOUND: On");
    EXPECT_TRUE(settings->GetElement("_SoundOnImage")->ActiveSelf());

    // The background, away from the rows.
    ClickAt(OnTheBackground());
    EXPECT_TRUE(RunUntil(
        [&settings] {
            return settings->CurrentState() == S::Hidden || settings->CurrentState() == S::Destroyed;
        },
        5.0))
        << Journal();
    EXPECT_EQ(Screens()->ActiveScreenType(), WindowType::Menu);
    EXPECT_EQ(menu->CurrentState(), S::Visible);
}

// After the first knock-out the coupon leads the categories: a click opens it, 1.1 s later the
// coupon cell is closed, its blocking period begun and the menu roulette shown; the reward (paid as
// its flag says) ends back in the menu, where no coupon can be opened again.
TEST_P(MenuFlowWindowTest, ACouponSpinsTheMenuRouletteAndTheMenuReturns) {
    const auto hud = BootToHud(AfterFirstKnockOut);
    ASSERT_TRUE(hud) << Journal();
    ASSERT_TRUE(GameServicesHub::OfferService());
    EXPECT_EQ(GameServicesHub::OfferService()->GetMenuScreenWeaponCategoriesTabOffer(),
              OfferType::CouponOffer);
    auto menu = OpenMenu(*hud);
    ASSERT_TRUE(menu);
    const auto coupon = FindCard<Cards::CouponOfferCard>(*menu, [](const Cards::CouponOfferCard& c) {
        return c.OfferType == OfferType::CouponOffer && c.isAvailable;
    });
    ASSERT_TRUE(coupon) << "no coupon among the categories";
    KeepShot("flow-coupon");
    AuditMenu(*menu);

    engine::Random::InitState(7);
    const float coins = Coins();
    const float gems = Gems();
    PressOnCard(*menu, *coupon, Cards::CouponOfferCard::OfferCardButtonKey);
    Frames(10);
    EXPECT_EQ(Screens()->ActiveScreenType(), WindowType::Menu) << "the roulette comes after 1.1 s";
    std::shared_ptr<Ui::Screens::Roulette::RouletteScreen> roulette;
    ASSERT_TRUE(RunUntil(
        [&roulette] {
            roulette =
                std::dynamic_pointer_cast<Ui::Screens::Roulette::RouletteScreen>(Screens()->ActiveScreen());
            return roulette && Screens()->ActiveScreenType() == WindowType::MenuRoulette &&
                   roulette->CurrentState() == S::Visible;
        },
        5.0))
        << "no menu roulette" << Journal();
    const auto couponCell = OfferCell(OfferType::CouponOffer);
    const auto blockedCell = OfferCell(OfferType::BlockedCouponOffer);
    ASSERT_TRUE(couponCell && blockedCell);
    EXPECT_FALSE(couponCell->CellActivated);
    EXPECT_TRUE(blockedCell->CellActivated);
    Frames(20);
    KeepShot("flow-menu-roulette");
    Audit(*roulette);

    ASSERT_TRUE(RunUntil([&roulette] { return roulette->rouletteReward() != nullptr; }, 8.0)) << Journal();
    Frames(40);
    KeepShot("flow-menu-roulette-reward");
    Audit(*roulette);
    if (const auto* paid = dynamic_cast<const Ui::Screens::Roulette::CurrencyRouletteReward*>(
            roulette->rouletteReward().get())) {
        const std::string flag = paid->TitleText();
        const bool soft = flag.find(" COINS ") != std::string::npos;
        const float won = soft ? Coins() - coins : Gems() - gems;
        EXPECT_GT(won, 0.0f) << flag;
        EXPECT_EQ(flag, std::to_string(static_cast<int>(won)) + (soft ? " COINS" : " GEMS") + " RECIEVED!");
    }
    // A weapon's reward popup, when the fragments completed one, is closed by its button.
    const auto backInMenu = [] {
        if (const auto popup = Popups()->TryGetActivePopup(WindowType::WeaponReward);
            popup && popup->CurrentState() == S::Visible) {
            ClickOn(*popup, "_OkButton");
        }
        const auto screen = std::dynamic_pointer_cast<MenuScreen>(Screens()->ActiveScreen());
        return screen && screen->CurrentState() == S::Visible;
    };
    ASSERT_TRUE(RunUntil(backInMenu, 10.0)) << Journal();
    menu = WaitForMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(OnTab(*menu, MenuScreen::WeaponCategoriesTabName));
    EXPECT_EQ(TextOf(*menu, MenuScreen::TitleKey), "CATEGORIES");
    EXPECT_FALSE(FindCard<Cards::CouponOfferCard>(*menu, [](const Cards::CouponOfferCard& c) {
        return c.OfferType == OfferType::CouponOffer && c.isAvailable;
    })) << "a spent coupon can be opened again";
    KeepShot("flow-menu-after-roulette");
    AuditMenu(*menu);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuFlowWindowTest, TobbleTestSupport::PhoneAndDesktop(),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace MenuFlowWindowTests
