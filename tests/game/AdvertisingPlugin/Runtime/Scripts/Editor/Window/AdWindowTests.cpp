#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Hud/HudContent.h"
#include "engine/platform/ads/MediationDesktopValues.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdvertisingEditorCanvas.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/EditorAdvertisingServiceImplementor.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ChangeSoundStateEvent.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventDispatcher/EventDispatcher.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"
#include "game/Scripts/Ui/Screens/Main/MainUi.h"
#include "tests/support/BootedWindowFixture.h"

namespace AdWindowTests {
namespace {

using Game::GameServices::GameServicesHub;
using Modules::Advertising::AdvertisingEditorCanvas;
using Modules::Advertising::EditorAdvertisingServiceImplementor;
using Ui::Popups::Ko::KoPopup;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;
using S = EffectGUIBehaviourState;

constexpr const char* References = TOBBLE_REFERENCES;
constexpr const char* BannerUnit = "tobble-banner-unit";

// The booted game in a window of the test's size. The mediation stand-in keeps ads up for the
// desktop record's time, as in a window run; a test may serve every ad from the simulator instead.
// The sound switches the ad manager asks for are recorded.
class AdWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    void SetUp() override {
        BootedWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        if (const auto values = engine::MediationDesktopValues::Load()) {
            values->ApplyTo(*phone->Mediation());
        }
        sound = Modules::General::Ioc::EventDispatcher::Subscribe<Sound>(
            engine::Delegate<void(const Sound&)>([this](const Sound& event) {
                if (event.Reason() == "AdvertisingManager") {
                    muted.push_back(event.IsMuted());
                }
            }));
    }

    void TearDown() override {
        if (sound) {
            Modules::General::Ioc::EventDispatcher::Unsubscribe(sound);
        }
        BootedWindowFixture::TearDown();
        EditorAdvertisingServiceImplementor::SetSimulatorEnabled(false);
    }

    // Boots on a later launch at the fourth level and closes what the launch opened, up to the
    // character on the arena under the HUD.
    std::shared_ptr<Ui::Screens::Main::MainUi> BootToHud() {
        PresetPlayerFile(FourthLevel);
        Boot();
        // The mediation loads nothing offline: the network is there from the first frame on.
        NetworkUp();
        if (!PassTheLaunch()) {
            return nullptr;
        }
        WaitForTheCharacter();
        Frames(60);
        // A load tried before the network was seen is retried after its back-off (the simulator,
        // when it serves, loads nothing here).
        const auto sdk = phone->Mediation();
        RunUntil(
            [&sdk] {
                return sdk->IsRewardedAdReady("tobble-rewarded-unit") &&
                       sdk->IsInterstitialReady("tobble-interstitial-unit");
            },
            20.0);
        return std::dynamic_pointer_cast<Ui::Screens::Main::MainUi>(Screens()->ActiveScreen());
    }

    // Slaps until the knock-out popup is up and its exit button shows; the popup, or nullptr.
    std::shared_ptr<KoPopup> SlapToTheKoExit() {
        std::shared_ptr<KoPopup> ko;
        const auto active = [&ko] {
            ko = std::dynamic_pointer_cast<KoPopup>(Popups()->TryGetActivePopup(WindowType::Ko));
            return ko && ko->CurrentState() == S::Visible;
        };
        for (int slap = 0; slap < 40 && !active(); ++slap) {
            FlickHead();
        }
        if (!RunUntil(active, 5.0)) {
            ADD_FAILURE() << "no KO popup" << Journal();
            return nullptr;
        }
        if (!RunUntil([&ko] { return ko->GetElement("_ExitButton")->ActiveInHierarchy(); }, 10.0)) {
            ADD_FAILURE() << "no exit button (ticket " << ko->TicketReward() << ")";
            return nullptr;
        }
        Wait(0.4);
        return ko;
    }

    // The window point (origin bottom left) at the centre of an element of a screen-space overlay
    // canvas, whose world corners are window pixels.
    static engine::Vector2 OverlayCentre(const engine::GameObject& element) {
        engine::Vector3 corners[4];
        element.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        return {centre.x, centre.y};
    }

    // The component of a named child, or nullptr.
    template <class T>
    static T* Part(engine::GameObject& parent, const char* name) {
        engine::Transform* child = parent.GetTransform().Find(name);
        return child != nullptr ? child->GetGameObject().GetComponent<T>() : nullptr;
    }

    // The game's own canvases (the HUD and the popups) stop drawing, so the pictures show the ad
    // layer alone over a fixed background.
    static void HideTheGameUi() {
        HideTheArena();
        ShowTheGameUi(false);
    }
    static void ShowTheGameUi(bool shown) {
        for (const char* name : {"MainUiCanvas", "UiCanvas", "SubscriptionUiCanvas"}) {
            if (engine::GameObject* canvas = engine::GameObject::Find(name)) {
                if (auto* component = canvas->GetComponent<engine::Canvas>()) {
                    component->SetEnabled(shown);
                }
            }
        }
    }

    using Sound = Modules::General::Abstraction::ChangeSoundStateEvent;
    std::shared_ptr<Modules::General::Ioc::ISubscriptionToken> sound;
    std::vector<bool> muted;
};

// Past the minimum level the HUD asks the banner: the stand-in's strip lies at the bottom centre of
// the window in its size, and a popup holding the banner back takes it away until it closes.
TEST_P(AdWindowTest, TheBannerLiesAtTheBottomCentreUnderTheHudAndGoesUnderAPopup) {
    ASSERT_TRUE(BootToHud()) << Journal();
    const auto overlay = phone->AdOverlay();
    ASSERT_TRUE(RunUntil([&overlay] { return overlay->BannerObject(BannerUnit) != nullptr; }, 5.0))
        << "no banner" << Journal();
    const engine::Transform* found = overlay->BannerObject(BannerUnit)->GetTransform().Find("Strip");
    ASSERT_NE(found, nullptr);
    const engine::GameObject* strip = &found->GetGameObject();
    engine::Vector3 corners[4];
    strip->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    const float width = static_cast<float>(engine::Screen::Width());
    EXPECT_NEAR((corners[0].x + corners[2].x) * 0.5f, width * 0.5f, 1.0f);
    EXPECT_NEAR(corners[0].y, 0.0f, 1.0f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 320.0f, 1.0f);
    EXPECT_NEAR(corners[2].y - corners[0].y, 50.0f, 1.0f);
    Frames(10);
    KeepShot("hud-banner");
    HideTheGameUi();
    Frame();
    EXPECT_TRUE(MatchesReference(References, "Banner"));
    ShowTheGameUi(true);

    Popups()->Show(WindowType::SubscriptionRewardPopup, WindowType::None, 0.0f);
    EXPECT_TRUE(RunUntil([&overlay] { return overlay->BannerObject(BannerUnit) == nullptr; }, 3.0))
        << "the banner stays over the popup";
    EXPECT_GT(BannerLocks(), 0);
    Popups()->HideAllActivePopups();
    EXPECT_TRUE(RunUntil([&overlay] { return overlay->BannerObject(BannerUnit) != nullptr; }, 5.0))
        << "the banner does not come back";
}

// Served by the simulator: the knock-out popup's exit brings its full-screen interstitial with the
// placement; the close button comes after its delay, a click on it closes the ad with the sound
// back, the popup goes and the character comes back.
TEST_P(AdWindowTest, TheKoExitShowsTheSimulatorsInterstitialAndItsCloseLetsTheGameGoOn) {
    EditorAdvertisingServiceImplementor::SetSimulatorEnabled(true);
    ASSERT_TRUE(BootToHud()) << Journal();
    const auto ko = SlapToTheKoExit();
    ASSERT_TRUE(ko);
    bool hidden = false;
    engine::Delegate<void(EffectGUIBehaviourState)> onState(
        [&hidden](EffectGUIBehaviourState state) { hidden = hidden || state == S::Hidden; });
    ko->StateChanged() += onState;
    muted.clear();
    ClickOn(*ko, "_ExitButton");

    AdvertisingEditorCanvas* canvas = nullptr;
    const auto showing = [&canvas] {
        canvas = AdvertisingEditorCanvas::Instance();
        return canvas != nullptr &&
               canvas->IsAdModuleShowing(AdvertisingEditorCanvas::AdModule::Interstitial);
    };
    ASSERT_TRUE(RunUntil(showing, 3.0)) << "no interstitial" << Journal();
    EXPECT_EQ(canvas->FullScreenAdText()->GetText(), "Interstitial");
    EXPECT_EQ(canvas->PlacementText()->GetText(), "AfterResult");
    EXPECT_FALSE(canvas->CloseButton()->GetGameObject().ActiveSelf()) << "the close button comes later";
    EXPECT_EQ(muted, std::vector<bool>{true});
    EXPECT_FALSE(hidden) << "the popup waits for the ad";
    ASSERT_TRUE(
        RunUntil([canvas] { return canvas->CloseButton()->GetGameObject().ActiveInHierarchy(); }, 6.0))
        << "no close button";
    Frames(2);
    HideTheGameUi();
    Frame();
    EXPECT_EQ(canvas->TimerText()->GetText(), "10");  // 15 s of countdown, 5 s of them gone
    EXPECT_TRUE(MatchesReference(References, "SimulatorInterstitial"));
    ShowTheGameUi(true);

    ClickAt(OverlayCentre(canvas->CloseButton()->GetGameObject()));
    EXPECT_TRUE(RunUntil([&showing] { return !showing(); }, 1.0)) << "the close button did not close";
    EXPECT_TRUE(RunUntil([&hidden] { return hidden; }, 5.0)) << "the KO popup did not close" << Journal();
    ko->StateChanged() -= onState;
    EXPECT_EQ(muted, (std::vector<bool>{true, false}));
    EXPECT_TRUE(RunUntil([] { return Character() != nullptr && Shown(); }, 5.0)) << "no respawn";
}

// The HUD's try-for-free button asks a rewarded video of the mediation stand-in: its overlay shows
// with the countdown, the close button takes a click once it has run out, and the reward is the
// offered weapon in the hand.
TEST_P(AdWindowTest, TheTryForFreeButtonShowsARewardedVideoWhoseCloseGrantsTheWeapon) {
    const auto hud = BootToHud();
    ASSERT_TRUE(hud) << Journal();
    const auto switcher = GameServicesHub::WeaponSwitcher();
    ASSERT_TRUE(switcher);
    // The build picks no locked weapon to try yet (the owned-weapon records come later): the test
    // names one, and the HUD's column takes up the offer at its next selection.
    if (switcher->RandomLockedWeaponId().empty()) {
        switcher->RandomLockedWeaponId("Pistol");
    }
    const std::string offered = switcher->RandomLockedWeaponId();
    const engine::GameObject* button = hud->GetElement(Content::HudContent::TryForFreeOfferName);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(RunUntil([button] { return button->ActiveInHierarchy(); }, 5.0)) << "no try-for-free offer";
    Frames(30);
    // Loaded ahead (the stand-in's load delay is on the wall clock).
    ASSERT_TRUE(RunUntil(
        [] {
            const auto ads = std::dynamic_pointer_cast<Modules::Advertising::BaseAdvertisingManager>(
                Modules::General::Services::AdvertisingManager());
            return ads && ads->IsRewardedVideoAvailable("Default");
        },
        10.0));
    muted.clear();
    ClickOn(*hud, Content::HudContent::TryForFreeOfferName);

    const auto overlay = phone->AdOverlay();
    ASSERT_TRUE(RunUntil([&overlay] { return overlay->AdObject() != nullptr; }, 3.0)) << "no ad" << Journal();
    engine::GameObject* ad = overlay->AdObject();
    const auto* kind = Part<engine::Text>(*ad, "Kind");
    auto* close = Part<engine::Button>(*ad, "Close Button");
    ASSERT_NE(kind, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(kind->GetText(), "Rewarded video");
    EXPECT_FALSE(close->IsInteractable()) << "closable before the countdown ran out";
    EXPECT_EQ(muted, std::vector<bool>{true});
    Wait(2.5);
    HideTheGameUi();
    Frame();
    EXPECT_TRUE(MatchesReference(References, "Rewarded"));
    ShowTheGameUi(true);
    ASSERT_TRUE(RunUntil([close] { return close->IsInteractable(); }, 4.0)) << "the countdown does not end";
    EXPECT_NE(switcher->ActiveWeapon() != nullptr ? switcher->ActiveWeapon()->Id() : "", offered)
        << "the reward came before the close";

    ClickAt(OverlayCentre(close->GetGameObject()));
    EXPECT_TRUE(RunUntil([&overlay] { return overlay->AdObject() == nullptr; }, 2.0)) << "the ad stays";
    EXPECT_TRUE(RunUntil(
        [&switcher, &offered] {
            return switcher->ActiveWeapon() != nullptr && switcher->ActiveWeapon()->Id() == offered;
        },
        3.0))
        << "no reward: " << (switcher->ActiveWeapon() ? switcher->ActiveWeapon()->Id() : "none") << Journal();
    EXPECT_EQ(muted, (std::vector<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, AdWindowTest, TobbleTestSupport::PhoneAndDesktop(),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace AdWindowTests
