/*
 * Runs the headless mediation SDK against the drawn ad overlay and checks which events come out
 * and in what order. A test calls the SDK, Settle carries posts between the SDK's thread and the
 * main thread, and the overlay draws the ad as a game object. Taps injected on that object travel
 * back through the overlay to the SDK, whose handlers append names to the shared events list.
 * Interstitials and rewarded ads record under the same names, so one expected list can serve both
 * kinds. An ad or banner has to be settled or given a frame before its centre is tapped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ads/HeadlessMediationSdk.h"
#include "engine/platform_ui/UiAdOverlay.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/engine/platform_ui/OverlayFixture.h"

namespace engine::testing {
namespace {

constexpr const char* Unit = "unit-1";

// The stand-in SDK raising its events on the main thread, with the drawn overlay deciding when a
// show ends; every event is recorded by name in order.
class AdOverlayTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        folder = std::make_unique<test::ScratchDataFolder>();
        overlay = std::make_shared<UiAdOverlay>();
        HeadlessMediationOptions options;
        // A handler therefore runs only when the queue is drained on the test's own thread, so
        // events needs no lock, and Settle has to come before the list is compared.
        options.dispatch = [](std::function<void()> call) { MainThreadQueue::Post(std::move(call)); };
        sdk = std::make_shared<HeadlessMediationSdk>(options);
        sdk->SetPresenter(overlay);
        // Matches the RunFor(1.0) with which the tests pass the countdown; a longer duration set
        // here would leave the close button inactive at their second tap.
        sdk->SetShowDuration(std::chrono::milliseconds(1000));
        // The generic lambda takes whatever follows the leading string, so one recorder fits
        // events with different signatures. It keeps only the name's pointer, which string
        // literals allow.
        auto record = [this](const char* name) {
            return [this, name](const std::string&, const auto&...) { events.emplace_back(name); };
        };
        sdk->InterstitialDisplayed.Add(record("displayed"));
        sdk->InterstitialRevenuePaid.Add(record("revenue"));
        sdk->InterstitialHidden.Add(record("hidden"));
        sdk->RewardedAdDisplayed.Add(record("displayed"));
        sdk->RewardedAdRevenuePaid.Add(record("revenue"));
        sdk->RewardedAdReceivedReward.Add(record("reward"));
        sdk->RewardedAdHidden.Add(record("hidden"));
        sdk->InterstitialClicked.Add(record("clicked"));
        sdk->RewardedAdClicked.Add(record("clicked"));
        sdk->BannerClicked.Add(record("banner clicked"));
    }
    // Releases in the reverse order of SetUp, and the base class clears the posts still queued
    // last.
    void TearDown() override {
        sdk.reset();
        overlay.reset();
        folder.reset();
        OverlayFixture::TearDown();
    }

    // Lets the SDK's thread and the main thread trade posts until both are quiet.
    void Settle() {
        // Waiting comes before draining, so what the SDK's thread posted is already in the queue.
        // A drained call may give that thread new work, whose result is again a post, hence
        // several rounds.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(sdk->WaitIdle());
            MainThreadQueue::Drain();
        }
        RunFrame();
    }

    // Settles between the two calls, so the load's posts are delivered before the show is
    // requested; on return the ad object should exist.
    void LoadAndShow(bool rewarded) {
        rewarded ? sdk->LoadRewardedAd(Unit) : sdk->LoadInterstitial(Unit);
        Settle();
        rewarded ? sdk->ShowRewardedAd(Unit, "level_end") : sdk->ShowInterstitial(Unit, "level_end");
        Settle();
    }

    // With no ad drawn, Child and CentreOf turn the null object into a recorded failure and a tap
    // off screen, not a crash.
    void TapClose() { Tap(CentreOf(Child(overlay->AdObject(), "Close Button"))); }

    std::unique_ptr<test::ScratchDataFolder> folder;
    std::shared_ptr<UiAdOverlay> overlay;
    std::shared_ptr<HeadlessMediationSdk> sdk;
    std::vector<std::string> events;
};

TEST_F(AdOverlayTest, CloseWorksOnlyAfterTheCountdownAndEndsTheShow) {
    struct Case {
        bool rewarded;
        std::vector<std::string> expected;
    };
    // The cases differ only in the reward, which has to arrive after the revenue and before the ad
    // is hidden.
    for (const Case& c : {Case{false, {"displayed", "revenue", "hidden"}},
                          Case{true, {"displayed", "revenue", "reward", "hidden"}}}) {
        SCOPED_TRACE(c.rewarded ? "rewarded" : "interstitial");
        events.clear();
        Time::SetTimeScale(0.0f);  // the countdown runs on unscaled time
        LoadAndShow(c.rewarded);
        ASSERT_NE(overlay->AdObject(), nullptr);
        EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue"}));

        TapClose();  // still counting down
        Settle();
        // The early tap must change nothing: the ad is still there and the list still has its two
        // entries.
        ASSERT_NE(overlay->AdObject(), nullptr);
        EXPECT_EQ(events.size(), 2u);

        RunFor(1.0);
        TapClose();
        Settle();
        EXPECT_EQ(overlay->AdObject(), nullptr);
        EXPECT_EQ(events, c.expected);
        // The time scale is static state that outlives this case, so it goes back to normal speed.
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(AdOverlayTest, OverlayTakesEveryTouchWhileShown) {
    int gameClicks = 0;
    // Covers the whole 400 by 300 canvas, so the tap at its centre would count here if the overlay
    // let it through.
    Image* cover = AddImage("Game Button", canvas->GetTransform(), 0, 0, 400, 300);
    cover->GetGameObject().AddComponent<Button>()->OnClick().AddListener([&] { ++gameClicks; });
    LoadAndShow(false);
    Tap({200, 150});
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(AdOverlayTest, OverlayDestroyedWithoutTheButtonStillEndsTheShow) {
    // Five seconds put the end of the show well past the few frames run below, so the object is
    // destroyed before a reward is due.
    sdk->SetShowDuration(std::chrono::milliseconds(5000));
    LoadAndShow(true);
    ASSERT_NE(overlay->AdObject(), nullptr);
    Object::DestroyImmediate(overlay->AdObject());
    Settle();
    // Closed before the end: hidden, but no reward.
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue", "hidden"}));
}

TEST_F(AdOverlayTest, TapOnTheAdIsItsClickButTheCloseButtonIsNot) {
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        events.clear();
        LoadAndShow(rewarded);
        ASSERT_NE(overlay->AdObject(), nullptr);
        TapClose();  // the countdown still runs: neither a close nor a click
        Settle();
        Tap({200, 60});  // the panel, below the labels' centre line
        Settle();
        // A second tap near the left edge counts again, giving two entries, and neither tap ends
        // the show.
        Tap({40, 150});
        Settle();
        EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue", "clicked", "clicked"}));

        RunFor(1.0);
        TapClose();
        Settle();
        EXPECT_EQ(overlay->AdObject(), nullptr);
        // Only the last entry is compared, as a rewarded show adds its reward before it. The count
        // that follows stays at two, so the closing tap was not taken for a click.
        EXPECT_EQ(events.back(), "hidden");
        EXPECT_EQ(std::count(events.begin(), events.end(), "clicked"), 2);
    }
}

TEST_F(AdOverlayTest, TapOnAShownBannerIsItsClickAndAHiddenOneTakesNone) {
    sdk->CreateBanner("bottom", BannerPosition::BottomCenter);
    Settle();
    sdk->ShowBanner("bottom");
    Settle();
    // Kept for the second tap, because a hidden banner has no object left to ask for its centre.
    const Vector2 centre = CentreOf(Child(overlay->BannerObject("bottom"), "Strip"));
    Tap(centre);
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"banner clicked"}));

    sdk->HideBanner("bottom");
    Settle();
    Tap(centre);
    Settle();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AdOverlayTest, BannerIsAStripAtItsAnchorWhileShown) {
    struct Case {
        BannerPosition position;
        bool top;
    };
    for (const Case& c : {Case{BannerPosition::TopCenter, true}, Case{BannerPosition::BottomCenter, false}}) {
        const std::string id = c.top ? "top" : "bottom";
        sdk->CreateBanner(id, c.position);
        sdk->ShowBanner(id);
        RunFrame();
        GameObject* strip = Child(overlay->BannerObject(id), "Strip");
        // Moves on to the next position instead of leaving the test, so the other banner is still
        // checked.
        if (strip == nullptr) {
            ADD_FAILURE() << "no banner strip";
            continue;
        }
        Vector3 corners[4];
        strip->GetComponent<RectTransform>()->GetWorldCorners(corners);
        // Corner 0 is the bottom left, 1 the top left and 2 the top right. A top strip must reach
        // y 300, the canvas height, and a bottom strip must start at 0; both are centred on x 200.
        EXPECT_FLOAT_EQ(c.top ? corners[1].y : corners[0].y, c.top ? 300.0f : 0.0f);
        EXPECT_FLOAT_EQ(corners[2].y - corners[0].y, UiAdOverlay::BannerHeight);
        EXPECT_FLOAT_EQ((corners[0].x + corners[2].x) / 2, 200.0f);

        sdk->HideBanner(id);
        // The object must be gone at once, without a frame or a drained queue in between.
        EXPECT_EQ(overlay->BannerObject(id), nullptr);
    }
    Settle();
}

}  // namespace
}  // namespace engine::testing
