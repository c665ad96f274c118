#include "tests/game/Scripts/Ui/Screens/Menu/MenuFixture.h"

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/NoAdsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"
#include "game/Scripts/Ui/Screens/Main/IMenuStartingTab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/BankTab.h"
#include "game/Scripts/Ui/UiNotificationPins/BankNotificationPin.h"
#include "tests/engine/scene/EveryTemplate.h"

namespace MenuTests {
namespace {

using Ui::Screens::Menu::Tabs::WeaponCategoriesTab;
using Pin = Ui::UiNotificationPins::BankNotificationPin;

class MenuScreenTest : public MenuFixture {
protected:
    std::string Title() const { return Part<engine::Text>(*menu, MenuScreen::TitleKey).GetText(); }

    // Whether the close button shows the back sprites (false: the close sprites).
    bool ShowsBack() const {
        const auto sprites = configs->SpriteConfig();
        const auto sprite = [&sprites](const char* key) {
            return sprites->Sprites.Dictionary().Find(key)->Get();
        };
        const auto* button = &Part<engine::Image>(*menu, MenuScreen::CloseButtonKey);
        const auto* icon = &Part<engine::Image>(*menu, MenuScreen::CloseButtonIconImageKey);
        const bool back = button->GetSprite() == sprite(MenuScreen::BackButtonSprite) &&
                          icon->GetSprite() == sprite(MenuScreen::BackButtonIconSprite);
        const bool close = button->GetSprite() == sprite(MenuScreen::CloseButtonSprite) &&
                           icon->GetSprite() == sprite(MenuScreen::CloseButtonIconSprite);
        EXPECT_NE(back, close) << "one of the two looks";
        return back;
    }

    WeaponCategoriesTab* Categories() const {
        return dynamic_cast<WeaponCategoriesTab*>(menu->CurrentTabWindow().get());
    }

    // One navigation step: "open:<tab>", "category:<id>", "daily", "coins", "gems", "close", "leave",
    // or two of them in one frame joined by "+".
    void Step(const std::string& step) {
        const auto plus = step.find('+');
        if (plus != std::string::npos) {
            Act(step.substr(0, plus));
            Act(step.substr(plus + 1));
        } else {
            Act(step);
        }
        Run(1.0);
    }

    void Act(const std::string& action) {
        if (action.rfind("open:", 0) == 0) {
            Open(action.substr(5));
        } else if (action.rfind("category:", 0) == 0) {
            ASSERT_NE(Categories(), nullptr) << action;
            Categories()->OnWeaponCategoryClicked(action.substr(9));
        } else if (action == "daily") {
            ASSERT_NE(Categories(), nullptr) << action;
            Categories()->OnDailyRewardClicked();
        } else if (action == "coins") {
            Click(*menu, MenuScreen::SoftCurrencyButtonKey);
        } else if (action == "gems") {
            Click(*menu, MenuScreen::HardCurrencyButtonKey);
        } else if (action == "close") {
            Click(*menu, MenuScreen::CloseButtonKey);
        } else if (action == "leave") {
            Leave();
        } else {
            FAIL() << "unknown step " << action;
        }
    }
};

struct Navigation {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> stack;
    bool back;
    const char* title;
    const char* tab;
    int hudShown;
};

// Each sequence from a fresh menu: the back stack, the close or back look, the title, the class of
// the current tab and how often the HUD was asked for.
TEST_F(MenuScreenTest, NavigationSequences) {
    const std::string full = Ui::Screens::Main::IMenuStartingTab::WeaponCategoriesTab;
    const Navigation rows[] = {
        {"menu button", {"open:" + full}, {}, false, "CATEGORIES", "WeaponCategoriesTab", 0},
        {"coin counter",
         {"open:" + std::string(Pin::BankSoftCurrencyTab)},
         {},
         false,
         "BANK OF COINS",
         "BankTab",
         0},
        {"gem counter",
         {"open:" + std::string(Pin::BankHardCurrencyTab)},
         {},
         false,
         "BANK OF GEMS",
         "BankTab",
         0},
        {"forward to a category",
         {"open:" + full, "category:Firearms"},
         {"WeaponCategoriesTab"},
         true,
         "FIREARMS",
         "WeaponsTab",
         0},
        {"and back",
         {"open:" + full, "category:Firearms", "close"},
         {},
         false,
         "CATEGORIES",
         "WeaponCategoriesTab",
         0},
        {"bank to bank pushes nothing",
         {"open:BankHardCurrencyTab", "coins"},
         {},
         false,
         "BANK OF COINS",
         "BankTab",
         0},
        {"two banks over the categories",
         {"open:" + full, "coins", "gems"},
         {"WeaponCategoriesTab"},
         true,
         "BANK OF GEMS",
         "BankTab",
         0},
        {"a bank over a category, back",
         {"open:" + full, "category:ColdWeapons", "coins", "close"},
         {"WeaponCategoriesTab"},
         true,
         "COLDWEAPONS",
         "WeaponsTab",
         0},
        {"the daily gift",
         {"open:" + full, "daily"},
         {"WeaponCategoriesTab"},
         true,
         "DAILY GIFT",
         "DailyRewardTab",
         0},
        {"a switch during a switch",
         {"open:" + full, "category:Firearms+coins"},
         {"WeaponCategoriesTab"},
         true,
         "FIREARMS",
         "WeaponsTab",
         0},
        {"close during a switch",
         {"open:" + full, "category:Firearms+close"},
         {"WeaponCategoriesTab"},
         true,
         "FIREARMS",
         "WeaponsTab",
         0},
        {"an equal tab", {"open:BankSoftCurrencyTab", "coins"}, {}, false, "BANK OF COINS", "BankTab", 0},
        {"close on the categories",
         {"open:" + full, "close"},
         {},
         false,
         "CATEGORIES",
         "WeaponCategoriesTab",
         1},
        {"reopen restores a category",
         {"open:" + full, "category:Firearms", "leave", "open:" + full},
         {"WeaponCategoriesTab"},
         true,
         "FIREARMS",
         "WeaponsTab",
         0},
        {"reopen from the gem counter starts afresh",
         {"open:" + full, "coins", "leave", "open:" + std::string(Pin::BankHardCurrencyTab)},
         {},
         false,
         "BANK OF GEMS",
         "BankTab",
         0},
        {"reopen after the HUD",
         {"open:" + full, "close", "leave", "open:" + full},
         {},
         false,
         "CATEGORIES",
         "WeaponCategoriesTab",
         1},
        {"reopen the same bank",
         {"open:BankSoftCurrencyTab", "leave", "open:BankSoftCurrencyTab"},
         {},
         false,
         "BANK OF COINS",
         "BankTab",
         0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (menu) {
            menu->Drop();
            menu.reset();
        }
        ui->screens->shown.clear();
        for (const auto& step : row.steps) {
            Step(step);
        }
        ASSERT_NE(menu->CurrentTab(), nullptr);
        EXPECT_EQ(menu->previousTabs(), row.stack);
        EXPECT_EQ(ShowsBack(), row.back);
        EXPECT_EQ(Title(), row.title);
        EXPECT_EQ(menu->CurrentTab()->TypeName(), row.tab);
        EXPECT_EQ(menu->CurrentTabWindow()->CurrentState(), EffectGUIBehaviourState::Visible);
        EXPECT_EQ(static_cast<int>(ui->screens->shown.size()), row.hudShown);
        for (const auto& [type, transition] : ui->screens->shown) {
            EXPECT_EQ(type, WindowType::MainUi);
            EXPECT_EQ(transition, WindowType::BearTransition);
        }
    }
}

// A switch returns false while another runs, and for a tab equal to the current one; the old tab
// lives 0.2 s after its slide-out started.
TEST_F(MenuScreenTest, SwitchesAreRefusedDuringASwitchAndForAnEqualTab) {
    Open(MenuScreen::WeaponCategoriesTabName);
    const auto categories = menu->CurrentTabWindow();
    EXPECT_FALSE(menu->TrySwitchTab(MenuScreen::WeaponCategoriesTabName));
    EXPECT_EQ(menu->CurrentTabWindow(), categories);
    WeaponCategoriesTab::CurrentCategoryId = "Firearms";
    EXPECT_TRUE(menu->TrySwitchTab(MenuScreen::WeaponsTabName));
    EXPECT_EQ(Title(), "FIREARMS");
    EXPECT_FALSE(menu->TrySwitchTab(MenuScreen::BankSoftCurrencyTabName));
    EXPECT_EQ(Title(), "FIREARMS");
    Run(0.1);
    EXPECT_NE(categories->CurrentState(), EffectGUIBehaviourState::Destroyed);
    Run(0.2);
    EXPECT_EQ(categories->CurrentState(), EffectGUIBehaviourState::Destroyed);
    EXPECT_FALSE(menu->IsSwitching());
    EXPECT_TRUE(menu->previousTabs().empty()) << "TrySwitchTab alone pushes nothing";
}

// Opening mutes the arena and the character and plays the notepad; close asks the HUD at once with
// the bear, and the menu closes only after its cards slid out (0.4 s, then the staggered slide);
// closing unmutes and stops the loop.
TEST_F(MenuScreenTest, OpeningAndClosingSoundsMutesAndTheDelayedClose) {
    Open(MenuScreen::WeaponCategoriesTabName);
    EXPECT_EQ(arenas->musicMuted, 1);
    EXPECT_EQ(arenas->soundsMuted, 1);
    EXPECT_EQ(characters->muted, 1);
    using Action = MenuScreen::SoundAction;
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], std::make_pair(std::string(MenuScreen::OpeningSound), Action::Once));
    EXPECT_EQ(sounds[1], std::make_pair(std::string(MenuScreen::LoopSound), Action::Loop));
    const auto tab = menu->CurrentTabWindow();
    auto* strip = dynamic_cast<Ui::Screens::Menu::Tabs::AnimatedTab*>(tab.get());
    ASSERT_NE(strip, nullptr);
    ASSERT_FALSE(strip->Cards().empty());
    const auto firstCard = strip->Cards().front();
    EXPECT_TRUE(Shown(*firstCard)) << "the cards slid in at once";

    sounds.clear();
    Click(*menu, MenuScreen::CloseButtonKey);
    ASSERT_EQ(ui->screens->shown.size(), 1u);
    menu->Hide(false, false);
    EXPECT_EQ(sounds.at(0).first, MenuScreen::ButtonClickSound);
    EXPECT_EQ(sounds.at(1), std::make_pair(std::string(MenuScreen::ClosingSound), Action::Once));
    EXPECT_EQ(sounds.at(2), std::make_pair(std::string(MenuScreen::LoopSound), Action::Stop));
    EXPECT_EQ(arenas->musicMuted, 0);
    EXPECT_EQ(characters->muted, 0);
    Run(0.3);
    EXPECT_EQ(menu->CurrentState(), EffectGUIBehaviourState::Visible);
    EXPECT_TRUE(Shown(*firstCard));
    Run(0.5 + 0.05 * static_cast<double>(strip->Cards().size()));
    EXPECT_EQ(tab->CurrentState(), EffectGUIBehaviourState::Destroyed);
    EXPECT_EQ(menu->CurrentState(), EffectGUIBehaviourState::Hidden);
}

// Restoring after a return: the rebuilt tab's cards slide in 0.4 s after the opening, not at once.
TEST_F(MenuScreenTest, ARestoredTabSlidesInAfterTheDelay) {
    Open(MenuScreen::WeaponCategoriesTabName);
    Leave();
    menu->SetStartingTab(MenuScreen::WeaponCategoriesTabName);
    menu->Create();
    auto* strip = dynamic_cast<Ui::Screens::Menu::Tabs::AnimatedTab*>(menu->CurrentTabWindow().get());
    ASSERT_NE(strip, nullptr);
    ASSERT_FALSE(strip->Cards().empty());
    Run(0.3);
    EXPECT_FALSE(Shown(*strip->Cards().front()));
    Run(0.3);
    EXPECT_TRUE(Shown(*strip->Cards().front()));
}

// The no-ads button shows without a subscription and without no-ads, hides itself when either is
// bought while the menu is open, and stays hidden at the next opening once no-ads was bought.
TEST_F(MenuScreenTest, TheNoAdsButtonFollowsThePurchases) {
    Open(MenuScreen::WeaponCategoriesTabName);
    engine::GameObject& noAds = Element(*menu, MenuScreen::NoAdsButtonKey);
    EXPECT_TRUE(menu->NeedToShowNoAdsButton());
    EXPECT_TRUE(noAds.ActiveSelf());
    Basement::GEvent::Call(Common::Events::CommonEvents::subscriptionBought);
    EXPECT_FALSE(noAds.ActiveSelf());
    Leave();
    Open(MenuScreen::WeaponCategoriesTabName);
    EXPECT_TRUE(noAds.ActiveSelf());
    Basement::GEvent::Call(Common::Events::CommonEvents::noAdsBought);
    EXPECT_FALSE(noAds.ActiveSelf());
    Leave();
    const auto model = Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>()
                           ->GetChild<Game::BusinessLogic::Models::NoAdsModel>("Player", "NoAds");
    ASSERT_TRUE(model);
    model->IsBought(true);
    Open(MenuScreen::WeaponCategoriesTabName);
    EXPECT_FALSE(menu->NeedToShowNoAdsButton());
    EXPECT_FALSE(noAds.ActiveSelf());
}

// Coins added while the menu is open roll the coin counter up; opening a bank marks it seen, so its
// dot goes.
TEST_F(MenuScreenTest, CountersRollAndTheBankDotsFollowTheBanks) {
    currency->soft = 40.0f;
    currency->hard = 3.0f;
    Open(MenuScreen::WeaponCategoriesTabName);
    ASSERT_NE(menu->SoftCoinCounter(), nullptr);
    EXPECT_EQ(menu->SoftCoinCounter()->CurrentAmount(), 40);
    EXPECT_EQ(menu->HardCoinCounter()->CurrentAmount(), 3);
    currency->AddToken(25.0f, Game::BusinessLogic::Models::SimpleResourceType::Soft);
    EXPECT_TRUE(menu->SoftCoinCounter()->IsRolling());
    Run(2.0);
    EXPECT_EQ(menu->SoftCoinCounter()->CurrentAmount(), 65);
    engine::GameObject& softDot = Element(*menu, MenuScreen::SoftNotificationImageKey);
    engine::GameObject& hardDot = Element(*menu, MenuScreen::HardNotificationImageKey);
    const Pin pin;
    EXPECT_EQ(softDot.ActiveSelf(), pin.CheckNotification(Pin::BankSoftCurrencyTab));
    Click(*menu, MenuScreen::SoftCurrencyButtonKey);
    Run(1.0);
    EXPECT_FALSE(pin.CheckNotification(Pin::BankSoftCurrencyTab));
    EXPECT_FALSE(softDot.ActiveSelf());
    EXPECT_EQ(hardDot.ActiveSelf(), pin.CheckNotification(Pin::BankHardCurrencyTab));
}

// A day's claim locks the close button and both bank buttons of the header for the card's delay (the
// reward comes from the card's timers, which leaving the tab would drop); then the menu goes back
// and unlocks them.
TEST_F(MenuScreenTest, ADayClaimLocksTheHeaderUntilTheMenuGoesBack) {
    Open(MenuScreen::WeaponCategoriesTabName);
    Categories()->OnDailyRewardClicked();
    Run(1.0);
    ASSERT_EQ(menu->CurrentTab()->TypeName(), "DailyRewardTab");
    menu->OnDailyRewardButtonClickAction(2.0f);
    for (const char* key :
         {MenuScreen::CloseButtonKey, MenuScreen::SoftCurrencyButtonKey, MenuScreen::HardCurrencyButtonKey}) {
        EXPECT_FALSE(Part<engine::Button>(*menu, key).Interactable()) << key;
    }
    Run(1.5);
    EXPECT_EQ(menu->CurrentTab()->TypeName(), "DailyRewardTab");
    Run(1.0);
    EXPECT_EQ(menu->CurrentTab()->TypeName(), "WeaponCategoriesTab");
    EXPECT_TRUE(menu->previousTabs().empty());
    for (const char* key :
         {MenuScreen::CloseButtonKey, MenuScreen::SoftCurrencyButtonKey, MenuScreen::HardCurrencyButtonKey}) {
        EXPECT_TRUE(Part<engine::Button>(*menu, key).Interactable()) << key;
    }
}

// The header's other buttons open their popups by type.
TEST_F(MenuScreenTest, HeaderButtonsOpenTheirPopups) {
    Open(MenuScreen::WeaponCategoriesTabName);
    Click(*menu, MenuScreen::NoAdsButtonKey);
    Click(*menu, MenuScreen::SettingsButtonKey);
    Click(*menu, MenuScreen::SocialsButtonKey);
    EXPECT_EQ(ui->popups->shown, (std::vector<WindowType>{WindowType::NoAdsOffer, WindowType::SettingsPopup,
                                                          WindowType::SocialPopup}));
}

// The offer service naming an offer while the categories tab is open adds its card first within a
// second (the category cards make room); naming none takes it out again.
TEST_F(MenuScreenTest, TheOfferCardFollowsTheOfferService) {
    Open(MenuScreen::WeaponCategoriesTabName);
    auto* strip = dynamic_cast<Ui::Screens::Menu::Tabs::AnimatedTab*>(menu->CurrentTabWindow().get());
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(Categories(), nullptr);
    WeaponCategoriesTab& tab = *Categories();
    const std::size_t categories = strip->Cards().size();
    ASSERT_GT(categories, 0u);
    const float firstX = strip->Cards().front()->rectangle()->AnchoredPosition().x;
    categoriesOffer = OfferType::BloodOffer;
    Run(1.1);
    ASSERT_EQ(strip->Cards().size(), categories + 1);
    EXPECT_EQ(strip->Cards().front(), tab.currentOfferCard());
    EXPECT_TRUE(Shown(*strip->Cards().front())) << "shown at once";
    // The first and last cards of the strip never tick: the offer card, the first category card (the
    // second card) and the last.
    EXPECT_TRUE(strip->Cards()[0]->IsFirst);
    EXPECT_TRUE(strip->Cards().back()->IsLast);
    for (std::size_t i = 2; i + 1 < strip->Cards().size(); ++i) {
        EXPECT_FALSE(strip->Cards()[i]->IsFirst || strip->Cards()[i]->IsLast) << i;
    }
    EXPECT_GT(strip->Cards()[1]->rectangle()->AnchoredPosition().x, firstX);
    categoriesOffer = OfferType::None;
    Run(1.1);
    EXPECT_EQ(strip->Cards().size(), categories);
    EXPECT_EQ(tab.currentOfferCard(), nullptr);
    EXPECT_FLOAT_EQ(strip->Cards().front()->rectangle()->AnchoredPosition().x, firstX);
}

// A weapon card's buy report counts one attempt whatever its outcome; an obtained weapon is chosen,
// which asks for the HUD.
TEST_F(MenuScreenTest, ABuyAttemptIsCountedAndAnObtainedWeaponReturnsToTheHud) {
    Open(MenuScreen::WeaponCategoriesTabName);
    ASSERT_NE(Categories(), nullptr);
    Categories()->OnWeaponCategoryClicked("Firearms");
    Run(1.0);
    auto* weapons = dynamic_cast<Ui::Screens::Menu::Tabs::WeaponsTab*>(menu->CurrentTabWindow().get());
    ASSERT_NE(weapons, nullptr);
    weapons->OnClickBuyWeaponCard("Pistol", "Firearms", false);
    EXPECT_EQ(buyAttempts, 1);
    EXPECT_TRUE(ui->screens->shown.empty());
    weapons->OnClickBuyWeaponCard("Pistol", "Firearms", true);
    EXPECT_EQ(buyAttempts, 2);
    ASSERT_EQ(ui->screens->shown.size(), 1u);
    EXPECT_EQ(ui->screens->shown[0].first, WindowType::MainUi);
}

// The menu's templates (the menu with its card templates, the category card) copy without handles
// into their originals.
TEST_F(MenuScreenTest, TheTemplatesCopyWithoutHandlesIntoTheirOriginals) {
    engine::Templates::Load(Content::MenuContent::MenuPath);
    for (const engine::testing::TemplateCopyReport& report : engine::testing::InstantiateEveryTemplate()) {
        ADD_FAILURE() << report.path << ": " << (report.errors.empty() ? "" : report.errors.front());
    }
}

}  // namespace
}  // namespace MenuTests
