/*
 * Tests the ad simulator from its smallest part upwards: the countdown timer, the banner layout
 * arithmetic, then the service with its modules and canvas. The service tests build a service from
 * settings, run frames of 0.1 s and compare the module events, recorded as text lines, with the
 * expected sequence. Canvas buttons and keys are operated directly, so closing an ad follows the
 * same event path as its showing. Settings must be filled in before the service is made, and
 * reading the recorded lines also empties them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdvertisingEditorCanvas.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/BannerView.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/EditorAdvertisingServiceImplementor.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/SimpleTimer.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/BannerModuleImplementor.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/InterstitialModuleImplementor.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {

namespace A = Modules::General::Abstraction;
using A::AdModule;
using Result = A::AdActionResultType;
using namespace Modules::Advertising;

// Turns a result into its name by using the enum value as an index, so the table must keep the
// enum's order and the value must lie between 0 and 4.
std::string Name(Result result) {
    static const char* names[] = {"Error", "Success", "Skip", "NoInternet", "NotAvailable"};
    return names[static_cast<int>(result)];
}

// A step below zero stops at 0 and runs the callback once; a step landing exactly on 0 stops
// without it; a zero duration runs it at once.
TEST(SimpleTimer, RunsItsCallbackOnlyWhenAStepTakesItBelowZero) {
    int calls = 0;
    SimpleTimer timer(1.0F, [&] { ++calls; });
    // 1 - 0.25 - 0.75 has no rounding error in binary floating point, so the second step really
    // lands on zero and not just beside it.
    timer.CustomUpdate(0.25F);
    EXPECT_FLOAT_EQ(timer.RemainingTime(), 0.75F);
    timer.CustomUpdate(0.75F);
    EXPECT_FLOAT_EQ(timer.RemainingTime(), 0.0F);
    EXPECT_EQ(calls, 0) << "exactly zero";
    timer.CustomUpdate(5.0F);
    EXPECT_EQ(calls, 0) << "a stopped timer does not run";

    // ResetTimer arms a stopped timer again with a new duration and callback. The step of 1.5 s
    // would leave -0.5, which is held at 0, and the callback runs once.
    timer.ResetTimer(1.0F, [&] { ++calls; });
    timer.CustomUpdate(1.5F);
    EXPECT_FLOAT_EQ(timer.RemainingTime(), 0.0F);
    EXPECT_EQ(calls, 1);
    timer.CustomUpdate(1.0F);
    EXPECT_EQ(calls, 1);

    // The callback runs inside ResetTimer itself: the count reaches 2 with no CustomUpdate after
    // it.
    timer.ResetTimer(0.0F, [&] { ++calls; });
    EXPECT_EQ(calls, 2) << "a zero duration completes at once";
}

// Layout multiplies the banner size by a density scale, anchors it to the chosen edge or corner
// and shifts it inwards by half its scaled size, plus any screen area on that side. For the top
// banner in portrait: scale 4 turns 728x90 into 2912x360, and the shift is -(180 + 63) = -243. For
// the one above the home button: scale 2 gives a height of 100, and the shift is 50 + 44 = 94.
TEST(CustomBannerSettings, LaysTheBannerOutByDensityPositionAndScreenAreas) {
    struct Case {
        const char* name;
        CustomBannerSettings settings;
        engine::ScreenOrientation orientation;
        engine::Vector2 size, anchor, shift;
    };
    // The density cases divide by 160: 400 / 160 = 2.5 rounds to the even 2, while 463 / 160 is
    // about 2.89 and gives 3. In the landscape case the notch moves the banner sideways instead of
    // down: 100 x 2 = 200 wide, so x is -(100 + 10) = -110, and y is only half the height, -20.
    const Case cases[] = {
        {"custom density 0 counts as 463: scale 3",
         {BannerSizeType::BannerType_320x50,
          BannerPosition::Bottom,
          {},
          false,
          0,
          false,
          0,
          DeviceDPI::Custom,
          0},
         engine::ScreenOrientation::Portrait,
         {960, 150},
         {0.5F, 0},
         {0, 75}},
        {"400 dpi is 2.5, halves to the even 2",
         {BannerSizeType::BannerType_320x50,
          BannerPosition::Bottom,
          {},
          false,
          0,
          false,
          0,
          DeviceDPI::None,
          400},
         engine::ScreenOrientation::Portrait,
         {640, 100},
         {0.5F, 0},
         {0, 50}},
        {"bottom above the home-button area",
         {BannerSizeType::BannerType_320x50,
          BannerPosition::Bottom,
          {},
          true,
          63,
          true,
          44,
          DeviceDPI::Iphone5,
          0},
         engine::ScreenOrientation::Portrait,
         {640, 100},
         {0.5F, 0},
         {0, 94}},
        {"top below the notch in portrait",
         {BannerSizeType::BannerType_728x90,
          BannerPosition::Top,
          {},
          true,
          63,
          true,
          44,
          DeviceDPI::SamsungS8,
          0},
         engine::ScreenOrientation::Portrait,
         {2912, 360},
         {0.5F, 1},
         {0, -243}},
        {"top right beside the notch in landscape left",
         {BannerSizeType::BannerType_Custom,
          BannerPosition::TopRight,
          {100, 20},
          true,
          10,
          false,
          44,
          DeviceDPI::Iphone5,
          0},
         engine::ScreenOrientation::LandscapeLeft,
         {200, 40},
         {1, 1},
         {-110, -20}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const BannerViewSettings layout = test.settings.Layout(test.orientation);
        EXPECT_FLOAT_EQ(layout.size.x, test.size.x);
        EXPECT_FLOAT_EQ(layout.size.y, test.size.y);
        EXPECT_FLOAT_EQ(layout.anchor.x, test.anchor.x);
        EXPECT_FLOAT_EQ(layout.anchor.y, test.anchor.y);
        EXPECT_FLOAT_EQ(layout.positionShift.x, test.shift.x);
        EXPECT_FLOAT_EQ(layout.positionShift.y, test.shift.y);
    }
}

// The simulator on a scene with the scheduler: its modules' events as text lines.
class AdSimulatorTest : public engine::testing::SceneFixture {
protected:
    // The game state is forgotten here and again in TearDown, so a test neither inherits state nor
    // leaves any. The scheduler is created before any service is made.
    void SetUp() override {
        SceneFixture::SetUp();
        Basement::GameState::Forget();
        Modules::General::Scheduler::Instance();
    }
    // The fixture lets go of the service while the scene still exists. The simulator switch is
    // static and would otherwise stay on for later tests.
    void TearDown() override {
        service.reset();
        EditorAdvertisingServiceImplementor::SetSimulatorEnabled(false);
        Basement::GameState::Forget();
        SceneFixture::TearDown();
    }
    // Builds a service from the current settings and listens to each of its modules. The handlers
    // capture the fixture, and a second call replaces the service but keeps the lines recorded so
    // far.
    void Make() {
        service = std::make_shared<EditorAdvertisingServiceImplementor>(settings);
        for (const auto& module : service->SupportedAdsModules()) {
            module->OnAdRespond().Add([this](A::IAdvertisingService*, AdModule m, int delay, Result result,
                                             const std::string&, const std::string&, const std::string&) {
                // A line reads module number, event, result and then the reported delay: "2
                // respond Success 1" is the first interstitial load, and the reload after a close
                // reports 2. Show and hide lines end with the ad identifier instead.
                lines.push_back(std::to_string(static_cast<int>(m)) + " respond " + Name(result) + " " +
                                std::to_string(delay));
            });
            module->OnAdShow().Add([this](A::IAdvertisingService*, AdModule m, Result result, int,
                                          const std::string&, const std::string& id) {
                lines.push_back(std::to_string(static_cast<int>(m)) + " show " + Name(result) + " " + id);
            });
            module->OnAdHide().Add([this](A::IAdvertisingService*, AdModule m, Result result,
                                          const std::string&, const std::string& id) {
                lines.push_back(std::to_string(static_cast<int>(m)) + " hide " + Name(result) + " " + id);
            });
        }
    }
    // The pointer is owned by the service and is null when the settings did not flag
    // interstitials.
    InterstitialModuleImplementor* Interstitial() const {
        for (const auto& module : service->SupportedAdsModules()) {
            if (auto* found = dynamic_cast<InterstitialModuleImplementor*>(module.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // Returns the lines since the last call. A moved-from vector has no guaranteed content, so
    // clear makes it empty for certain.
    std::vector<std::string> Take() {
        auto taken = std::move(lines);
        lines.clear();
        return taken;
    }
    // Runs whole frames of 0.1 s. Adding 0.5 rounds to the nearest count, so a product just under
    // a whole number does not lose a frame.
    static void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) {
            RunFrame(0.1);
        }
    }
    // Holds the key for one frame and releases it for another, so a press also advances time by
    // 0.2 s.
    static void Press(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        RunFrame(0.1);
        engine::Input::SetKey(key, false);
        RunFrame(0.1);
    }

    std::shared_ptr<AdvertisingEditorSettings> settings = std::make_shared<AdvertisingEditorSettings>();
    std::shared_ptr<EditorAdvertisingServiceImplementor> service;
    std::vector<std::string> lines;
};

// The format flags decide which modules exist, while the static switch decides whether the service
// counts as supported. Flipping the switch affects a service already made; the changed flags are
// tested on a new one.
TEST_F(AdSimulatorTest, OffersTheFlaggedFormatsOnlyWhenSwitchedOn) {
    settings->supportedModules = AdModule::Banner;
    Make();
    ASSERT_EQ(service->SupportedAdsModules().size(), 1u);
    EXPECT_NE(dynamic_cast<BannerModuleImplementor*>(service->SupportedAdsModules()[0].get()), nullptr);
    EXPECT_FALSE(service->IsSupportedByCurrentPlatform());
    EditorAdvertisingServiceImplementor::SetSimulatorEnabled(true);
    EXPECT_TRUE(service->IsSupportedByCurrentPlatform());

    settings->supportedModules = AdModule::Banner | AdModule::Interstitial | AdModule::RewardedVideo;
    Make();
    std::vector<AdModule> modules;
    for (const auto& module : service->SupportedAdsModules()) {
        // The cast to a reference throws if a module is of another kind, so the test fails instead
        // of reading a null pointer.
        modules.push_back(dynamic_cast<EventAdsImplementor&>(*module).Module());
    }
    EXPECT_EQ(modules,
              (std::vector<AdModule>{AdModule::Banner, AdModule::Interstitial, AdModule::RewardedVideo}));
}

// The interstitial: loaded after a second, the close button after five, Skip before the fifteen-second
// countdown ends and Success after it, reloaded two seconds after each close; Escape closes with
// Success and the close button keeps working afterwards.
TEST_F(AdSimulatorTest, TheInterstitialClosesWithSkipBeforeTheCountdownAndSuccessAfter) {
    settings->supportedModules = AdModule::Interstitial;
    Make();
    service->Initialize();
    Seconds(0.9);
    EXPECT_TRUE(Take().empty());
    Seconds(0.2);
    EXPECT_EQ(Take(), std::vector<std::string>{"2 respond Success 1"});
    ASSERT_TRUE(Interstitial()->IsInterstitialAvailable());

    Interstitial()->ShowInterstitial("AfterResult");
    Seconds(0.1);
    EXPECT_EQ(Take(), std::vector<std::string>{"2 show Success adIdentifier"});
    EXPECT_FALSE(Interstitial()->IsInterstitialAvailable());
    auto* canvas = AdvertisingEditorCanvas::Instance();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->FullScreenAdText()->GetText(), "Interstitial");
    EXPECT_EQ(canvas->PlacementText()->GetText(), "AfterResult");
    EXPECT_FALSE(canvas->CloseButton()->GetGameObject().ActiveSelf());
    // With the 0.1 s already run, the ad has been up for 5.1 s: past the button's delay but well
    // inside the countdown, hence Skip on the click.
    Seconds(5.0);
    EXPECT_TRUE(canvas->CloseButton()->GetGameObject().ActiveSelf()) << "the close button after 5 s";
    canvas->CloseButton()->OnClick().Invoke();
    Seconds(0.1);
    EXPECT_EQ(Take(), std::vector<std::string>{"2 hide Skip adIdentifier"});
    Seconds(2.0);
    EXPECT_EQ(Take(), std::vector<std::string>{"2 respond Success 2"});

    Interstitial()->ShowInterstitial("AfterResult");
    // 15.2 s takes the countdown past its end, so the same button now yields Success. The lines
    // are read only after the reload, so show, hide and respond arrive together.
    Seconds(15.2);
    EXPECT_EQ(canvas->TimerText()->GetText(), "0");
    canvas->CloseButton()->OnClick().Invoke();
    Seconds(2.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"2 show Success adIdentifier", "2 hide Success adIdentifier",
                                                "2 respond Success 2"}));

    Interstitial()->ShowInterstitial("AfterResult");
    Seconds(0.2);
    // The ad has been up for a fraction of a second, yet Escape reports Success where the button
    // would report Skip.
    Press(engine::KeyCode::Escape);
    Seconds(2.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"2 show Success adIdentifier", "2 hide Success adIdentifier",
                                                "2 respond Success 2"}));
    Interstitial()->ShowInterstitial("AfterResult");
    Seconds(5.2);
    canvas->CloseButton()->OnClick().Invoke();
    Seconds(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"2 show Success adIdentifier", "2 hide Skip adIdentifier"}))
        << "the hot key left the close button working";
}

// Follows a banner from load to hide and checks that the simulator's view takes its size and
// position from the settings' layout.
TEST_F(AdSimulatorTest, TheBannerShowsItsPlacementLaidOutByTheBannerBlock) {
    settings->supportedModules = AdModule::Banner;
    Make();
    service->Initialize();
    Seconds(1.1);
    auto* banner = dynamic_cast<BannerModuleImplementor*>(service->SupportedAdsModules()[0].get());
    ASSERT_TRUE(banner->IsBannerAvailable());
    // Discards the load event so that the next comparison sees only the show.
    Take();
    banner->ShowBanner("Hud");
    Seconds(0.1);
    EXPECT_EQ(Take(), std::vector<std::string>{"4 show Success adIdentifier"});
    auto* view = AdvertisingEditorCanvas::Instance()->Banner();
    ASSERT_TRUE(view->IsShowing());
    EXPECT_EQ(view->ViewText()->GetText(), "BANNER: Hud");
    EXPECT_FLOAT_EQ(view->ViewRect()->SizeDelta().x, 960.0F);
    // The banner is 960 wide, which is 320 at scale 3, so its height is 150. Half of that, 75,
    // plus 44 for the area at the bottom gives y = 119.
    EXPECT_FLOAT_EQ(view->ViewRect()->AnchoredPosition().y, 75.0F + 44.0F);
    banner->HideBanner();
    Seconds(0.1);
    EXPECT_FALSE(view->IsShowing());
    EXPECT_EQ(Take(), std::vector<std::string>{"4 hide Success adIdentifier"});
}

}  // namespace
