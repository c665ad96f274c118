#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ScopedFakeClock.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/UiPopupManager.h"
#include "tests/game/Bout/BootedGameFixture.h"

namespace AdBoutTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::TobbleModule::TobbleBodyPartsEnum;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;
using S = EffectGUIBehaviourState;

constexpr const char* BannerUnit = "tobble-banner-unit";

// A later launch at level index 3, past the banner's and the interstitial's minimum level.
constexpr const char* FourthLevel =
    R"({"SubscriptionModel":{"LastSubscriptionRewardTime":"0001-01-01T00:00:00",)"
    R"("StartSubscriptionShown":true,"WasSubscribed":false},"CurrentLevel":{"CurrentLevelIndex":3}})";

// The booted game headless on a test wall clock (frozen unless stepped), played by taps of finger
// 0. The mediation stand-in draws its ads through the overlay, so a full-screen ad stays until its
// close button is tapped, as a player would.
class AdBoutTest : public BoutTests::BootedGameFixture {
protected:
    void BootToIdle() {
        // A debug build's log, where the ad manager's warnings are written.
        wasDebugBuild = engine::Application::IsDebugBuild();
        engine::Application::SetDebugBuild(true);
        std::filesystem::create_directories(folder / "data");
        engine::File::WriteAllText((folder / "data" / "Player.json").string(), FourthLevel);
        Boot();
        // The mediation loads nothing offline: the network is there from the first frame on.
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
            Modules::Networking::NetworkStatus::ReachableViaWiFi);
        ASSERT_TRUE(RunUntil(
            [] { return GameServicesHub::UiService() && GameServicesHub::CharacterService(); }, 10.0))
            << "the start-up did not complete";
        const auto screens = GameServicesHub::UiService()->ScreenManager();
        // The launch's warning and sale are closed as a player would before playing.
        const auto ready = [&screens] {
            if (Popups()->CountOfActivePopups() > 0) {
                Popups()->HideAllActivePopups();
            }
            return screens->ActiveScreenType() == WindowType::MainUi && Popups()->CountOfActivePopups() == 0;
        };
        ASSERT_TRUE(RunUntil(ready, 10.0)) << "screen " << static_cast<int>(screens->ActiveScreenType());
        Frames(30);
        ASSERT_TRUE(RunUntil(ready, 5.0));
        ASSERT_TRUE(RunUntil([] { return Character() != nullptr && Shown(); }, 5.0)) << "no character";
        Frames(60);
        // A load tried before the network was seen is retried after its back-off.
        const auto sdk = phone->Mediation();
        ASSERT_TRUE(RunUntil(
            [&sdk] {
                return sdk->IsRewardedAdReady("tobble-rewarded-unit") &&
                       sdk->IsInterstitialReady("tobble-interstitial-unit");
            },
            20.0))
            << "the ads did not load";
        const auto ads = GameServicesHub::AdvertisingManager();
        ASSERT_TRUE(ads);
        ads->OnAdShow() += onShow;
        subscribed = true;
    }

    void TearDown() override {
        if (subscribed) {
            if (const auto ads = GameServicesHub::AdvertisingManager()) {
                ads->OnAdShow() -= onShow;
            }
        }
        BootedGameFixture::TearDown();
        engine::Application::SetDebugBuild(wasDebugBuild);
    }

    static Game::TobbleModule::Tobble* Character() {
        const auto characters = GameServicesHub::CharacterService();
        return characters ? characters->Tobble() : nullptr;
    }
    static bool Shown() {
        auto* character = Character();
        auto* data = character != nullptr ? character->DataComponent() : nullptr;
        return data != nullptr && data->GetGameObject().ActiveSelf();
    }

    static void TapAt(engine::Vector2 at) {
        engine::Input::FingerDown(0, at);
        Frames(2);
        engine::Input::FingerUp(0, at);
        Frames(2);
    }
    static void TapHead() {
        const auto characters = GameServicesHub::CharacterService();
        auto* part = characters ? characters->GetPart(TobbleBodyPartsEnum::Head) : nullptr;
        const engine::Camera* camera = engine::Camera::Main();
        if (part == nullptr || part->PartTransform() == nullptr || camera == nullptr) {
            Frames(12);
            return;
        }
        const engine::Vector3 at = camera->WorldToScreenPoint(part->PartTransform()->Position());
        TapAt({at.x, at.y});
        Frames(8);
    }
    // A tap at the centre of a window element, through the camera of the window canvases.
    static void TapOn(const Ui::UiManager::EffectGuiBehaviour& window, const char* element) {
        const engine::GameObject* found = window.GetElement(element);
        ASSERT_NE(found, nullptr) << element;
        engine::Vector3 corners[4];
        found->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const engine::GameObject* eye = engine::GameObject::Find("UiCamera");
        ASSERT_NE(eye, nullptr);
        const engine::Vector3 at =
            eye->GetComponent<engine::Camera>()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        TapAt({at.x, at.y});
    }

    // The overlay's full-screen ad, or nullptr.
    engine::GameObject* Ad() const { return phone->AdOverlay()->AdObject(); }
    bool BannerShown() const { return phone->AdOverlay()->BannerObject(BannerUnit) != nullptr; }

    // The ad's kind text and a tap on its close button (a screen-space overlay: its world corners
    // are window pixels); empty when the ad has no such parts.
    std::string CloseTheAd() {
        engine::GameObject* ad = Ad();
        engine::Transform* kind = ad != nullptr ? ad->GetTransform().Find("Kind") : nullptr;
        engine::Transform* close = ad != nullptr ? ad->GetTransform().Find("Close Button") : nullptr;
        const engine::Text* label =
            kind != nullptr ? kind->GetGameObject().GetComponent<engine::Text>() : nullptr;
        if (label == nullptr || close == nullptr) {
            ADD_FAILURE() << "no ad overlay";
            return {};
        }
        const std::string text = label->GetText();
        engine::Vector3 corners[4];
        close->GetGameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        TapAt({centre.x, centre.y});
        EXPECT_TRUE(RunUntil([this] { return Ad() == nullptr; }, 2.0))
            << "the close tap did not close the ad";
        return text;
    }

    // Slaps until the knock-out, then taps the KO popup's exit once it shows (or its free ticket,
    // which never shows it); answers the KO popup, or nullptr.
    std::shared_ptr<Ui::Popups::Ko::KoPopup> KnockOutAndTapTheExit() {
        std::shared_ptr<Ui::Popups::Ko::KoPopup> ko;
        const auto visible = [&ko] {
            ko = std::dynamic_pointer_cast<Ui::Popups::Ko::KoPopup>(
                Popups()->TryGetActivePopup(WindowType::Ko));
            return ko && ko->CurrentState() == S::Visible;
        };
        for (int slap = 0; slap < 60 && !visible(); ++slap) {
            TapHead();
        }
        if (!RunUntil(visible, 4.0)) {
            ADD_FAILURE() << "no KO popup";
            return nullptr;
        }
        // The popup may go by itself for a follow-up (then there is no exit to tap).
        const auto exitShown = [&ko] {
            return ko->CurrentState() == S::Visible && ko->GetElement("_ExitButton")->ActiveInHierarchy();
        };
        if (!RunUntil([&] { return ko->HasNextAction() || exitShown(); }, 4.0)) {
            ADD_FAILURE() << "no way out of the KO popup";
            return nullptr;
        }
        bannerUnderKo = BannerShown();
        if (ko->TicketReward() && !ko->CanShowSkipButton()) {
            Frames(30);
            TapOn(*ko, "_ContinueButton");
        } else {
            if (!RunUntil([&] { return exitShown() || ko->CurrentState() != S::Visible; }, 6.0)) {
                ADD_FAILURE() << "no exit button";
                return nullptr;
            }
            if (!exitShown()) {
                ADD_FAILURE() << "the KO popup went for a follow-up without its exit";
                return nullptr;
            }
            Frames(20);
            TapOn(*ko, "_ExitButton");
        }
        return ko;
    }

    // Waits for the KO popup to go and the character to stand again; a follow-up offer the popup
    // opened is closed as a player would.
    static bool BackToTheBout(const std::shared_ptr<Ui::Popups::Ko::KoPopup>& ko) {
        const auto none = [] {
            if (Popups()->CountOfActivePopups() > 0) {
                Popups()->HideAllActivePopups();
            }
            return Popups()->CountOfActivePopups() == 0;
        };
        // 10 s: after the free ticket the lucky-ticket roulette spins 5 s before the popup closes.
        return RunUntil([&ko] { return ko->CurrentState() >= S::Hidden; }, 10.0) &&
               RunUntil([] { return Character() != nullptr && Shown(); }, 5.0) && RunUntil(none, 5.0);
    }

    std::string Journal() const {
        std::string text;
        for (const auto& entry : log->Entries()) {
            if (entry.level != engine::LogLevel::Info) {
                text += "\n  " + entry.message;
            }
        }
        return text;
    }

    int FallbackWarnings(const std::string& placement) const {
        const std::string line = "Can't find Interstitial placement for " + placement + ". ";
        const auto entries = log->Entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&line](const auto& entry) {
            return entry.message.find(line) != std::string::npos;
        }));
    }

    std::vector<std::pair<AdModule, AdActionResultType>> shows;
    engine::Delegate<void(AdModule, AdActionResultType)> onShow{
        [this](AdModule module, AdActionResultType result) { shows.emplace_back(module, result); }};
    bool subscribed = false;
    bool wasDebugBuild = false;
    bool bannerUnderKo = false;
};

int Count(const std::vector<std::pair<AdModule, AdActionResultType>>& shows, AdModule module) {
    return static_cast<int>(std::count_if(shows.begin(), shows.end(), [module](const auto& show) {
        return show.first == module && show.second == AdActionResultType::Success;
    }));
}

// A knock-out past the minimum level on the wall clock: the KO popup's exit shows an interstitial
// (its placement falls back to "Default" with one warning) and the popup waits for its close. The
// same request 30 s after the close is held back by the pacing, 61 s after it the ad shows again.
// The banner stands under the HUD, goes while the KO popup holds it back, stays away after the
// interstitial until it is asked again, and comes back then.
TEST_F(AdBoutTest, InterstitialsArePacedOnTheWallClockAndTheBannerFollowsTheBout) {
    engine::ScopedFakeClock clock;
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(RunUntil([this] { return BannerShown(); }, 3.0)) << "no banner on the HUD";

    const auto ko = KnockOutAndTapTheExit();
    ASSERT_TRUE(ko);
    EXPECT_FALSE(bannerUnderKo) << "the banner stays over the KO popup";
    ASSERT_TRUE(RunUntil([this] { return Ad() != nullptr; }, 3.0)) << "no interstitial after the knock-out";
    EXPECT_EQ(ko->CurrentState(), S::Visible) << "the popup waits for the ad";
    EXPECT_EQ(CloseTheAd(), "Interstitial ad");
    ASSERT_TRUE(BackToTheBout(ko)) << "no respawn after the ad";
    EXPECT_EQ(Count(shows, AdModule::Interstitial), 1);
    EXPECT_EQ(FallbackWarnings("AfterResult"), 1);
    // The interstitial took the banner wish away; the next banner load, level change or screen
    // asks it again (the stand-in does not refresh its banner).
    Frames(30);
    EXPECT_FALSE(BannerShown()) << "the banner came back without being asked";
    const auto ads = GameServicesHub::AdvertisingManager();
    ads->TryShowAdByModule(AdModule::Banner, "Default", {});
    EXPECT_TRUE(RunUntil([this] { return BannerShown(); }, 3.0)) << "the banner does not come back";

    // The KO popup's request again, on the wall clock after the close.
    std::vector<AdActionResultType> answers;
    const auto ask = [&ads, &answers] {
        ads->ShowInterstitial(
            Ui::Popups::Ko::KoPopup::InterstitialPlacement,
            Game::GameServices::AdvertisingServices::CustomAdvertisingManager::ResultCallback(
                [&answers](AdActionResultType result) { answers.push_back(result); }));
    };
    clock.Step(engine::TimeSpan::FromSeconds(30));
    ask();
    Frames(10);
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(answers, std::vector<AdActionResultType>{AdActionResultType::NotAvailable})
        << "an interstitial inside the delay";
    clock.Step(engine::TimeSpan::FromSeconds(31));
    ask();
    ASSERT_TRUE(RunUntil([this] { return Ad() != nullptr; }, 3.0)) << "no interstitial after the delay";
    EXPECT_FALSE(BannerShown()) << "the banner under a full-screen ad";
    EXPECT_EQ(CloseTheAd(), "Interstitial ad");
    EXPECT_TRUE(RunUntil([&answers] { return answers.size() == 2; }, 2.0));
    EXPECT_EQ(answers.back(), AdActionResultType::Skip) << "an interstitial's close answers Skip";
    EXPECT_EQ(Count(shows, AdModule::Interstitial), 2);
    EXPECT_EQ(FallbackWarnings("AfterResult"), 1) << "the fallback is stored at the first request";
}

// A rewarded video asked in the bout answers Success once its close is tapped after the countdown;
// the interstitial pause starts at its close, and the ad events reach the analytics file.
TEST_F(AdBoutTest, ARewardedVideoGrantsAtItsCloseAndItsEventsReachTheAnalyticsFile) {
    engine::ScopedFakeClock clock;
    BootToIdle();
    if (HasFatalFailure()) {
        return;
    }
    const auto ads = GameServicesHub::AdvertisingManager();
    std::vector<AdActionResultType> answers;
    ads->ShowRewardedVideo("Default",
                           Game::GameServices::AdvertisingServices::CustomAdvertisingManager::ResultCallback(
                               [&answers](AdActionResultType result) { answers.push_back(result); }));
    ASSERT_TRUE(RunUntil([this] { return Ad() != nullptr; }, 3.0)) << "no rewarded video";
    Frames(10);
    EXPECT_TRUE(answers.empty()) << "answered while on screen";
    EXPECT_EQ(CloseTheAd(), "Rewarded video");
    ASSERT_TRUE(RunUntil([&answers] { return !answers.empty(); }, 2.0));
    EXPECT_EQ(answers, std::vector<AdActionResultType>{AdActionResultType::Success});
    EXPECT_EQ(Count(shows, AdModule::RewardedVideo), 1);

    // The close stamped the pause: an interstitial 30 s later is refused.
    clock.Step(engine::TimeSpan::FromSeconds(30));
    std::vector<AdActionResultType> refused;
    ads->ShowInterstitial("Default",
                          Game::GameServices::AdvertisingServices::CustomAdvertisingManager::ResultCallback(
                              [&refused](AdActionResultType result) { refused.push_back(result); }));
    Frames(10);
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(refused, std::vector<AdActionResultType>{AdActionResultType::NotAvailable});

    const std::string path = (folder / "data" / "platform" / "analytics_events.jsonl").string();
    const auto written = [&path] {
        return engine::File::Exists(path) &&
               engine::File::ReadAllText(path).find("\"max_video_show\"") != std::string::npos;
    };
    EXPECT_TRUE(RunUntil(written, 5.0))
        << (engine::File::Exists(path) ? engine::File::ReadAllText(path) : "no file");
}

}  // namespace
}  // namespace AdBoutTests
