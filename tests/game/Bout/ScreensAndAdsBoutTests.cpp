#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SceneServices/SceneData.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardWatchAd.h"
#include "game/Scripts/Ui/Screens/Menu/MenuScreen.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/AnimatedTab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoriesTab.h"
#include "tests/game/Bout/BootedGameFixture.h"

namespace BoutTests {
namespace {

using Game::GameServices::GameServicesHub;
using Ui::UiManager::WindowType;

constexpr const char* RewardedUnit = "tobble-rewarded-unit";
constexpr const char* BannerUnit = "tobble-banner-unit";

// The booted game offline, as a player without a connection meets it, up to the HUD with its
// start windows closed.
class ScreensAndAdsBoutTest : public BootedGameFixture {
protected:
    void TearDown() override {
        if (phone) {
            const auto sdk = phone->Mediation();
            if (recording) {
                sdk->RewardedAdLoadFailed.Remove(loadFailure);
                sdk->RewardedAdRevenuePaid.Remove(rewardedPaid);
                sdk->InterstitialRevenuePaid.Remove(interstitialPaid);
                sdk->BannerRevenuePaid.Remove(bannerPaid);
            }
        }
        Ui::Screens::Menu::Tabs::WeaponCategoriesTab::CurrentCategoryId.clear();
        BootedGameFixture::TearDown();
    }

    static std::shared_ptr<Ui::UiManager::IUiScreenManager> Screens() {
        return GameServicesHub::UiService()->ScreenManager();
    }
    static bool NoPopupsLeft() {
        if (Popups()->CountOfActivePopups() > 0) {
            Popups()->HideAllActivePopups();
        }
        return Popups()->CountOfActivePopups() == 0;
    }

    static void BootToHud() {
        Boot();
        ASSERT_TRUE(RunUntil(
            [] { return GameServicesHub::UiService() && GameServicesHub::CharacterService(); }, 10.0))
            << "the start-up did not complete";
        const auto hud = [] { return Screens()->ActiveScreenType() == WindowType::MainUi; };
        if (!RunUntil(hud, 2.0)) {
            Screens()->Show(WindowType::MainUi, WindowType::None, 0.0f);
        }
        ASSERT_TRUE(RunUntil(hud, 2.0));
        ASSERT_TRUE(RunUntil(NoPopupsLeft, 5.0));
        Frames(30);
        ASSERT_TRUE(RunUntil(NoPopupsLeft, 5.0));
    }

    // Every failed load of the rewarded video at the game time it was reported, and every paid
    // impression of any format, as the game hears them from the mediation SDK.
    void Record() {
        const auto sdk = phone->Mediation();
        loadFailure =
            sdk->RewardedAdLoadFailed.Add([this](const std::string& unit, const engine::MediationErrorInfo&) {
                std::lock_guard lock(mutex);
                if (unit == RewardedUnit) {
                    failedAt.push_back(Now());
                }
            });
        const auto paid = [this](const std::string& unit, const engine::MediationAdInfo&) {
            std::lock_guard lock(mutex);
            paidUnits.push_back(unit);
        };
        rewardedPaid = sdk->RewardedAdRevenuePaid.Add(paid);
        interstitialPaid = sdk->InterstitialRevenuePaid.Add(paid);
        bannerPaid = sdk->BannerRevenuePaid.Add(paid);
        recording = true;
    }
    std::vector<double> FailedAt() {
        std::lock_guard lock(mutex);
        return failedAt;
    }
    std::vector<std::string> PaidUnits() {
        std::lock_guard lock(mutex);
        return paidUnits;
    }

    std::mutex mutex;
    std::vector<double> failedAt;
    std::vector<std::string> paidUnits;
    bool recording = false;
    engine::Delegate<void(const std::string&, const engine::MediationErrorInfo&)> loadFailure;
    engine::Delegate<void(const std::string&, const engine::MediationAdInfo&)> rewardedPaid;
    engine::Delegate<void(const std::string&, const engine::MediationAdInfo&)> interstitialPaid;
    engine::Delegate<void(const std::string&, const engine::MediationAdInfo&)> bannerPaid;
};

// The menu and the roulette screens cover the arena: both scene cameras are off behind them and on
// again when the HUD comes back.
TEST_F(ScreensAndAdsBoutTest, TheSceneCamerasAreOffBehindTheMenuAndTheRouletteScreens) {
    BootToHud();
    if (HasFatalFailure()) {
        return;
    }
    const auto scene = GameServicesHub::SceneService()->GetSceneData("Game");
    ASSERT_NE(scene, nullptr);
    engine::Camera* main = scene->mainCamera.Get();
    engine::Camera* effect = scene->postFxCamera.Get();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(main->Enabled());
    for (const WindowType cover :
         {WindowType::Menu, WindowType::Roulette, WindowType::MenuRoulette, WindowType::SlotsRoulette}) {
        SCOPED_TRACE(static_cast<int>(cover));
        // A screen comes once the one before it has played its hide.
        Screens()->Show(cover, WindowType::None, 0.0f);
        ASSERT_TRUE(RunUntil([cover] { return Screens()->ActiveScreenType() == cover; }, 3.0))
            << "screen " << static_cast<int>(Screens()->ActiveScreenType());
        EXPECT_FALSE(main->Enabled());
        EXPECT_FALSE(effect->Enabled());
        Screens()->Show(WindowType::MainUi, WindowType::None, 0.0f);
        ASSERT_TRUE(RunUntil([] { return Screens()->ActiveScreenType() == WindowType::MainUi; }, 3.0));
        EXPECT_TRUE(main->Enabled());
        EXPECT_TRUE(effect->Enabled());
    }
}

// Offline, the watch-ad card's video is answered with no internet: the no-internet popup opens and
// the card hears the answer, so its button is free for the next press (it does not stay waiting).
TEST_F(ScreensAndAdsBoutTest, AWatchAdCardAnsweredWithNoInternetIsFreeForTheNextPress) {
    BootToHud();
    if (HasFatalFailure()) {
        return;
    }
    // The cold-weapons tab, as its category card opens it.
    Ui::Screens::Menu::Tabs::WeaponCategoriesTab::CurrentCategoryId = "ColdWeapons";
    const auto menu = Screens()->Get<Ui::Screens::Menu::MenuScreen>(WindowType::Menu);
    ASSERT_NE(menu, nullptr);
    menu->SetStartingTab(Ui::Screens::Menu::MenuScreen::WeaponsTabName);
    Screens()->ShowScreen(menu, nullptr, 0.0f);
    ASSERT_TRUE(RunUntil([] { return Screens()->ActiveScreenType() == WindowType::Menu; }, 2.0));
    Frames(90);
    auto* tab = dynamic_cast<Ui::Screens::Menu::Tabs::AnimatedTab*>(menu->CurrentTab());
    ASSERT_NE(tab, nullptr);
    std::shared_ptr<Ui::Screens::Menu::Cards::WeaponCardWatchAd> card;
    for (const auto& each : tab->Cards()) {
        if (auto watchAd = std::dynamic_pointer_cast<Ui::Screens::Menu::Cards::WeaponCardWatchAd>(each)) {
            card = watchAd;
        }
    }
    ASSERT_NE(card, nullptr) << "no watch-ad card among " << tab->Cards().size();
    TapOn(*card, "_WatchAdButton");
    ASSERT_TRUE(RunUntil([] { return Visible(WindowType::NoInternetPopup); }, 2.0))
        << "the press asked for no video";
    EXPECT_FALSE(card->IsAdWatching()) << "the card still waits for an answer: its button stays dead";
    ASSERT_TRUE(RunUntil(NoPopupsLeft, 3.0));
}

// Offline, every load fails and is retried after 2, 4, 8 and 16 s; nothing is shown or paid. Once
// the network is up the next retry fills the video; the banner, loaded but not allowed on the
// first level's HUD, pays nothing either.
TEST_F(ScreensAndAdsBoutTest, OfflineAdLoadsFailWithTheBackOffAndNothingIsPaidUntilABannerShows) {
    Record();
    const float revenueBefore = Modules::General::CustomPreferences::GetFloat("total_ad_revenue", 0.0f);
    BootToHud();
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(RunUntil([this] { return FailedAt().size() >= 5; }, 40.0))
        << FailedAt().size() << " failed loads";
    const auto times = FailedAt();
    for (std::size_t i = 1; i < 5; ++i) {
        // The retry waits its back-off; the answer comes a few frames after each request.
        EXPECT_NEAR(times[i] - times[i - 1], static_cast<double>(1 << i), 0.5) << "retry " << i;
    }
    EXPECT_FALSE(phone->Mediation()->IsRewardedAdReady(RewardedUnit));
    EXPECT_TRUE(PaidUnits().empty());

    NetworkUp();
    ASSERT_TRUE(RunUntil([this] { return phone->Mediation()->IsRewardedAdReady(RewardedUnit); }, 40.0))
        << "the retry after the network came up did not fill the video";
    ASSERT_TRUE(RunUntil(
        [this] {
            const auto banner = phone->Mediation()->Banner(BannerUnit);
            return banner && banner->loaded;
        },
        40.0));
    Frames(30);
    EXPECT_FALSE(phone->Mediation()->Banner(BannerUnit)->visible) << "no banner at the first level";
    EXPECT_TRUE(PaidUnits().empty()) << "paid for " << PaidUnits().front();
    EXPECT_FLOAT_EQ(Modules::General::CustomPreferences::GetFloat("total_ad_revenue", 0.0f), revenueBefore);
}

}  // namespace
}  // namespace BoutTests
