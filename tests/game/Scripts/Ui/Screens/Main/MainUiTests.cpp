/*
 * Checks the main HUD from opening to hiding: its currency counters, buttons, notification pins,
 * weapon icon and favourites bar. Most tests set up the fake models, open the HUD, raise an event
 * or click an element by its key, and read the result from the HUD or from the fake screens and
 * popups. Opening connects the HUD to its events and hiding disconnects it, so several tests count
 * listeners or look for counters that are gone. Animated values are read after enough time has
 * been run.
 */
#include "tests/game/Scripts/Ui/HudFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/BusinessLogic/Models/FavoriteWeaponsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/NoAdsModel.h"
#include "game/Scripts/Ui/UiNotificationPins/BankNotificationPin.h"
#include "tests/engine/scene/EveryTemplate.h"

namespace HudTests {
namespace {

using Basement::GEvent;
using Common::Events::CommonEvents;
using Game::BusinessLogic::Models::SimpleResourceType;
using Ui::Screens::Main::FavoriteWeaponItem;
using Ui::Screens::Main::FavoriteWeaponsPanel;
using Ui::UiNotificationPins::BankNotificationPin;

class MainUiTest : public HudFixture {
protected:
    engine::GameObject* Element(const char* name) const {
        engine::GameObject* element = nullptr;
        return hud->TryGetElement(name, element) ? element : nullptr;
    }
    // An element that cannot be found reads as inactive, so a false result alone does not tell a
    // missing element from a hidden one.
    bool Active(const char* name) const {
        const engine::GameObject* element = Element(name);
        return element != nullptr && element->ActiveSelf();
    }
    float BarY() const {
        const engine::GameObject* bar = Element(MainUi::FavoriteWeaponsPanelKey);
        const auto* rect = bar != nullptr ? bar->GetComponent<engine::RectTransform>() : nullptr;
        // -1 marks a missing bar or rect and cannot be taken for the 0 expected once ads are
        // bought.
        return rect != nullptr ? rect->AnchoredPosition().y : -1.0f;
    }
    static std::string ItemName(const FavoriteWeaponsPanel& panel, std::size_t index) {
        const engine::GameObject* object =
            index < panel.Items().size() ? panel.Items()[index]->sceneObject() : nullptr;
        return object != nullptr ? object->Name() : "<none>";
    }
    static float BackgroundX(const FavoriteWeaponsPanel& panel) {
        const engine::RectTransform* background = panel.Background();
        return background != nullptr ? background->AnchoredPosition().x : -1.0f;
    }
    std::shared_ptr<Game::BusinessLogic::Models::FavoriteWeaponsModel> Favorites() const {
        return context->GetChild<Game::BusinessLogic::Models::FavoriteWeaponsModel>("Player",
                                                                                    "FavoriteWeapons");
    }
    // Until this is called the screens have no menu to open and a menu tap is refused. The caller
    // shares the object with the screens and can read from it which tabs were asked for.
    std::shared_ptr<Menu> RegisterMenu() {
        auto menu = std::make_shared<Menu>();
        ui->screens->windows[WindowType::Menu] = menu;
        return menu;
    }
};

TEST_F(MainUiTest, CountersStartAtTheAmountsAndRollOnlyForCoinsAndGems) {
    // The amounts are set before the HUD opens because the counters take their start values from
    // them.
    currency->soft = 120.0f;
    currency->hard = 7.0f;
    OpenHud();
    EXPECT_EQ(hud->SoftCoinCounter()->CurrentAmount(), 120);
    EXPECT_EQ(hud->HardCoinCounter()->CurrentAmount(), 7);

    currency->AddToken(30.0f, SimpleResourceType::Soft);
    // The amount jumps to 120 + 30 = 150 at once; only the digits on screen take time to follow.
    EXPECT_EQ(hud->SoftCoinCounter()->CurrentAmount(), 150);
    EXPECT_TRUE(hud->SoftCoinCounter()->IsRolling());
    // The event is raised by hand with a large amount for a resource that has no counter, so a
    // handler ignoring the type would show up clearly.
    currency->OnTokenAdded().Invoke(SimpleResourceType::Coupon, 999.0f);
    EXPECT_EQ(hud->SoftCoinCounter()->CurrentAmount(), 150);
    EXPECT_EQ(hud->HardCoinCounter()->CurrentAmount(), 7);
    Run(3.0);
    EXPECT_FALSE(hud->SoftCoinCounter()->IsRolling());
    // Index 0 is the units digit, so 150 reads "0", "5", "1".
    EXPECT_EQ(hud->SoftCoinCounter()->DigitInView(0), "0");
    EXPECT_EQ(hud->SoftCoinCounter()->DigitInView(1), "5");
    EXPECT_EQ(hud->SoftCoinCounter()->DigitInView(2), "1");
}

TEST_F(MainUiTest, HideDisconnectsAtOnceAndClosesTheScreenAfterTheDelay) {
    OpenHud();
    ASSERT_EQ(hud->CurrentState(), EffectGUIBehaviourState::Visible);
    hud->Hide(false, false);
    EXPECT_FALSE(hud->IsConnected());
    EXPECT_EQ(hud->SoftCoinCounter(), nullptr);
    currency->AddToken(10.0f, SimpleResourceType::Soft);  // nobody listens any more
    // Together the two runs bracket the delay: the screen is still visible after 0.26 s and no
    // longer visible after 0.36 s.
    Run(0.26);
    EXPECT_EQ(hud->CurrentState(), EffectGUIBehaviourState::Visible);
    Run(0.1);
    EXPECT_NE(hud->CurrentState(), EffectGUIBehaviourState::Visible);
}

TEST_F(MainUiTest, ReturningThriceLeavesOneListenerOfEachKind) {
    OpenHud();
    // The 0.5 s outlast the closing delay, so each round is a full hide and return. With the first
    // opening this makes four connections, and listeners that were not removed would add up to 4
    // instead of 1.
    for (int i = 0; i < 3; ++i) {
        hud->Hide(false, false);
        Run(0.5);
        hud->Create();
        RunFrame();
    }
    EXPECT_EQ(GEvent::HandlersCount(CommonEvents::openBank), 1);
    EXPECT_EQ(GEvent::HandlersCount(CommonEvents::subscriptionBought), 1);
    EXPECT_EQ(GEvent::HandlersCount(CommonEvents::noAdsBought), 1);
    Favorites()->AddFavorite("Pistol");
    ASSERT_NE(hud->Favorites(), nullptr);
    // Beyond the handler counts, one added favourite must give one item and one click must ask for
    // one tab.
    EXPECT_EQ(hud->Favorites()->Items().size(), 1u);
    auto menu = RegisterMenu();
    Click(*hud, MainUi::MenuButtonKey);
    EXPECT_EQ(menu->tabs.size(), 1u);
    currency->AddToken(5.0f, SimpleResourceType::Soft);
    EXPECT_EQ(hud->SoftCoinCounter(), nullptr) << "the menu replaced the HUD, which let go of its counters";
}

TEST_F(MainUiTest, ButtonsOpenTheMenuOnTheirTabOnceAndTheSubscriptionPopup) {
    struct Case {
        const char* button;
        const char* tab;
    };
    const Case cases[] = {
        {MainUi::MenuButtonKey, Ui::Screens::Main::IMenuStartingTab::WeaponCategoriesTab},
        {MainUi::SoftCurrencyButtonKey, BankNotificationPin::BankSoftCurrencyTab},
        {MainUi::HardCurrencyButtonKey, BankNotificationPin::BankHardCurrencyTab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A click that opens the menu disconnects the HUD, so each case gets a fresh one, dropped
        // at the end of the round. The fake screens outlive it, hence the clearing of their
        // records below.
        OpenHud();
        auto menu = RegisterMenu();
        ui->screens->shown.clear();
        ui->screens->pending.reset();
        Click(*hud, c.button);
        Click(*hud, c.button);  // a quick second tap: the first one's screen change disconnected it
        EXPECT_EQ(ui->screens->shown, std::vector<WindowType>{WindowType::Menu});
        EXPECT_EQ(menu->tabs, std::vector<std::string>{c.tab});
        hud->Drop();
        hud.reset();
    }
    OpenHud();
    Click(*hud, MainUi::SubscriptionButtonKey);
    // The subscription goes through the popups, whereas the three buttons above go through the
    // screens.
    EXPECT_EQ(ui->popups->shown, std::vector<WindowType>{WindowType::Subscription});
}

TEST_F(MainUiTest, AMenuTapWithoutTheMenuLogsTheRefusal) {
    OpenHud();
    Click(*hud, MainUi::MenuButtonKey);
    EXPECT_TRUE(log->Contains("[MainUi] the menu did not open: Cannot create popup with type"));
    // A refused opening leaves the HUD connected, so its buttons keep working.
    EXPECT_TRUE(hud->IsConnected());
}

TEST_F(MainUiTest, SubscriptionButtonAndBannerOffsetFollowThePurchases) {
    OpenHud();
    EXPECT_TRUE(Active(MainUi::SubscriptionButtonKey));
    EXPECT_FLOAT_EQ(BarY(), MainUi::FavoriteWeaponsPanelBannerOffsetY);
    GEvent::Call(CommonEvents::subscriptionBought);
    EXPECT_FALSE(Active(MainUi::SubscriptionButtonKey));
    // The model is changed before the event is raised, so a handler that reads it already finds
    // the purchase.
    context->GetChild<Game::BusinessLogic::Models::NoAdsModel>("Player", "NoAds")->IsBought(true);
    GEvent::Call(CommonEvents::noAdsBought);
    EXPECT_FLOAT_EQ(BarY(), 0.0f);
}

TEST_F(MainUiTest, PinsShowUntilTheirBankTabIsOpened) {
    OpenHud();
    EXPECT_TRUE(Active(MainUi::SoftNotificationImageKey)) << "a new player's tabs are unopened";
    EXPECT_TRUE(Active(MainUi::HardNotificationImageKey));
    // This pin object is a temporary, so the opening it records has to reach the HUD through state
    // kept outside it. No frame is run before the checks: the image must go off within the call.
    BankNotificationPin().CaptureBankOpening(BankNotificationPin::BankSoftCurrencyTab);
    EXPECT_FALSE(Active(MainUi::SoftNotificationImageKey));
    EXPECT_TRUE(Active(MainUi::HardNotificationImageKey));
    // A tab name that is not known gives no notification, rather than counting as unopened.
    EXPECT_FALSE(BankNotificationPin().CheckNotification("Ui.Screens.Menu.Tabs.Unknown"));
}

TEST_F(MainUiTest, TheIconShowsTheSharedSpriteAndBouncesOnASwitch) {
    OpenHud();
    engine::GameObject* iconObject = Element(MainUi::WeaponIconKey);
    ASSERT_NE(iconObject, nullptr);
    auto* icon = iconObject->GetComponent<engine::Image>();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->GetSprite(), nullptr);
    EXPECT_EQ(icon->GetSprite()->Name(), MainUi::FingerSpriteName);
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 1.0f);
    switcher->OnWeaponSwitched().Invoke();
    float smallest = 1.0f;
    // 40 frames of 0.015 s cover 0.6 s, enough for the icon to shrink and return. The 0.15 s take
    // exactly 10 frames, so the lowest scale falls on a frame and can be compared with 0.7.
    for (int i = 0; i < 40; ++i) {
        RunFrame(0.015);  // 0.15 s is a whole number of frames
        smallest = std::min(smallest, icon->GetTransform().LocalScale().x);
        EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().z, 1.0f);
    }
    EXPECT_NEAR(smallest, 0.7f, 0.01f);
    EXPECT_NEAR(icon->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST(FavoriteWeaponsPanelSizes, ViewportShowsAtMostFiveItemsAndEdgeItemsFade) {
    struct Width {
        int count;
        float expected;
    };
    // Items 150 wide, spacing 15, paddings 15 + 15.
    for (const Width& c : {Width{0, 30.0f}, Width{1, 180.0f}, Width{5, 840.0f}, Width{7, 840.0f}}) {
        // One item gives 150 + 30 = 180. Five give 5 x 150 + 4 x 15 + 30 = 840, and seven are held
        // to the same width. With no items only the paddings remain, without a negative gap.
        EXPECT_FLOAT_EQ(FavoriteWeaponsPanel::ViewportSizeFor(c.count, 150.0f, 15.0f, 30.0f), c.expected)
            << c.count;
    }
    struct Fade {
        float distance;
        float alpha;
    };
    for (const Fade& c : {Fade{0.0f, 1.0f}, Fade{0.25f, 0.5f}, Fade{0.5f, 0.0f}, Fade{1.0f, 0.0f}}) {
        // The alpha falls by 2 per unit of distance, so 0.25 gives 0.5. It reaches 0 at 0.5 and
        // stays there: a distance of 1 gives 0, not -1.
        EXPECT_FLOAT_EQ(FavoriteWeaponItem::AlphaBeyondEdge(c.distance), c.alpha) << c.distance;
    }
}

TEST_F(MainUiTest, FavouritesBarMakesAnItemPerConfiguredFavouriteAndSlides) {
    OpenHud();
    FavoriteWeaponsPanel* panel = hud->Favorites();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Active(MainUi::FavoriteWeaponsPanelKey)) << "no favourites";

    Favorites()->AddFavorite("Pistol");
    Favorites()->AddFavorite("Unknown");
    Favorites()->AddFavorite("Bat");
    EXPECT_TRUE(log->Contains("Weapon Unknown does not exist."));
    // The unknown weapon is logged and skipped without leaving a gap, so "Bat", added third,
    // becomes the item numbered 1.
    ASSERT_EQ(panel->Items().size(), 2u);
    EXPECT_EQ(ItemName(*panel, 0), "FavoriteWeapon0");
    EXPECT_EQ(ItemName(*panel, 1), "FavoriteWeapon1");
    EXPECT_TRUE(Active(MainUi::FavoriteWeaponsPanelKey));
    const engine::RectTransform* viewport = panel->Viewport();
    ASSERT_NE(viewport, nullptr);
    EXPECT_FLOAT_EQ(viewport->SizeDelta().x, 150.0f * 2 + 15.0f + 30.0f);

    Click(*hud, FavoriteWeaponsPanel::WeaponsBackgroundKey);
    EXPECT_TRUE(panel->IsOpened());
    Run(0.35);
    // Opened, the background lies at the viewport width plus 60, here 345 + 60 = 405; closed, it
    // returns to 60.
    EXPECT_NEAR(BackgroundX(*panel), 345.0f + 60.0f, 0.5f);
    Click(*hud, FavoriteWeaponsPanel::WeaponsBackgroundKey);
    EXPECT_TRUE(panel->IsOpened()) << "the handle only opens";
    ASSERT_EQ(panel->Items().size(), 2u);
    // Clicking an item is what closes the bar again, since a second click on the background leaves
    // it open.
    panel->Items()[1]->OnItemClicked();
    EXPECT_FALSE(panel->IsOpened());
    Run(0.35);
    EXPECT_NEAR(BackgroundX(*panel), 60.0f, 0.5f);

    Favorites()->RemoveFavorite("Pistol");
    Favorites()->RemoveFavorite("Bat");
    EXPECT_TRUE(panel->Items().empty());
    // Removing the last favourite hides the whole bar, as it was before the first one was added.
    EXPECT_FALSE(Active(MainUi::FavoriteWeaponsPanelKey));
}

// The HUD's templates (health bar parts and their wiring among them) copy without handles into
// their originals.
TEST_F(MainUiTest, TheTemplatesCopyWithoutHandlesIntoTheirOriginals) {
    // An empty result is the pass, as each report returned counts as a failure. ADD_FAILURE does
    // not stop the test, so one run names all the reported templates, each with its first error.
    for (const engine::testing::TemplateCopyReport& report : engine::testing::InstantiateEveryTemplate()) {
        ADD_FAILURE() << report.path << ": " << (report.errors.empty() ? "" : report.errors.front());
    }
}

}  // namespace
}  // namespace HudTests
