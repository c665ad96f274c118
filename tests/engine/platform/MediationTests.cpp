/*
 * Runs the headless mediation SDK through loading, showing, consent and banners, and compares the
 * callbacks it makes. The fixture turns the ad events into short strings in one shared list; a
 * test issues calls, waits in WaitIdle for the SDK to finish them, then empties the list with Take
 * and compares. Callbacks arrive on a thread other than the test's, so the list is guarded by a
 * mutex, and taking it before the wait could miss entries.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/ads/HeadlessMediationSdk.h"
#include "engine/platform/system/Device.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine::test {
namespace {

// Every callback of the SDK as "<event> <ad unit>", in arrival order, with its thread.
class MediationTest : public ::testing::Test {
protected:
    // Builds an SDK with the recorders already attached, so no callback is missed. The recorders
    // point back at this fixture, which therefore has to outlive the SDK; the tests keep the SDK
    // in a local for that.
    std::shared_ptr<HeadlessMediationSdk> Make(std::shared_ptr<ISystemDialogs> dialogs = nullptr) {
        auto sdk = std::make_shared<HeadlessMediationSdk>(HeadlessMediationOptions{{}, std::move(dialogs)});
        auto on = [this](const char* name) {
            // The trailing parameter pack swallows whatever an event passes after the ad unit, so
            // one recorder fits events with different signatures. name is a pointer to a string
            // literal and stays valid after Make returns.
            return [this, name](const std::string& unit, const auto&...) {
                Add(std::string(name) + " " + unit);
            };
        };
        sdk->InterstitialLoaded.Add(on("loaded"));
        sdk->InterstitialLoadFailed.Add(on("load failed"));
        sdk->InterstitialDisplayed.Add(on("displayed"));
        sdk->InterstitialDisplayFailed.Add(on("display failed"));
        sdk->InterstitialClicked.Add(on("clicked"));
        sdk->InterstitialHidden.Add(on("hidden"));
        sdk->InterstitialRevenuePaid.Add(on("revenue"));
        sdk->RewardedAdLoaded.Add(on("loaded"));
        sdk->RewardedAdLoadFailed.Add(on("load failed"));
        sdk->RewardedAdDisplayed.Add(on("displayed"));
        sdk->RewardedAdDisplayFailed.Add(on("display failed"));
        sdk->RewardedAdClicked.Add(on("clicked"));
        sdk->RewardedAdHidden.Add(on("hidden"));
        sdk->RewardedAdReceivedReward.Add(on("reward"));
        sdk->RewardedAdRevenuePaid.Add(on("revenue"));
        sdk->BannerLoaded.Add(on("banner loaded"));
        sdk->BannerClicked.Add(on("banner clicked"));
        sdk->BannerRevenuePaid.Add(on("banner revenue"));
        return sdk;
    }
    void Add(std::string entry) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(entry));
        threads.push_back(std::this_thread::get_id());
    }
    // Returns the entries since the last call and leaves the list empty, so each comparison covers
    // only its own step. threads is left alone and keeps growing over the whole test.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(events, {});
    }

    // Points the persistent data at a folder of this test's own, so stored state does not leak in
    // from another test.
    ScratchDataFolder data;
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
};

TEST_F(MediationTest, FullScreenAdsCallBackInTheOrderOfARealNetwork) {
    auto sdk = Make();
    sdk->SetShowDuration(std::chrono::milliseconds(40));
    sdk->LoadRewardedAd("rv");
    sdk->LoadInterstitial("int");
    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_TRUE(sdk->IsRewardedAdReady("rv"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded rv", "loaded int"}));

    sdk->SetClickDuringShow(true);
    const auto shown = std::chrono::steady_clock::now();
    sdk->ShowRewardedAd("rv", "unlock_weapon");
    ASSERT_TRUE(sdk->WaitIdle());
    // The ad stays up for the 40 ms set above and WaitIdle lasts until it is hidden, so the
    // elapsed time cannot be shorter.
    EXPECT_GE(std::chrono::steady_clock::now() - shown, std::chrono::milliseconds(40));
    EXPECT_EQ(Take(), (std::vector<std::string>{"displayed rv", "revenue rv", "clicked rv", "reward rv",
                                                "hidden rv"}));
    // Showing uses up the load: the unit has to be loaded again before its next show.
    EXPECT_FALSE(sdk->IsRewardedAdReady("rv"));

    // Closed early: no reward; shown again without a load: a display failure.
    sdk->SetClickDuringShow(false);
    sdk->SetRewardGranted(false);
    sdk->LoadRewardedAd("rv");
    sdk->ShowInterstitial("int", "level_end");
    ASSERT_TRUE(sdk->WaitIdle());
    sdk->ShowRewardedAd("rv", "unlock_weapon");
    // This interstitial was used up by the show before, so it fails at once while the rewarded ad
    // is still on screen. That is why "display failed int" lands between "revenue rv" and "hidden
    // rv".
    sdk->ShowInterstitial("int", "level_end");
    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"loaded rv", "displayed int", "revenue int", "hidden int",
                                        "displayed rv", "revenue rv", "display failed int", "hidden rv"}));
    for (auto thread : threads) {
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

TEST_F(MediationTest, ScriptedLoadFailuresThenSuccess) {
    auto sdk = Make();
    // The script covers the next two loads only, so of the three below the first two fail with
    // this error and the third succeeds.
    sdk->FailNextLoads(2, {204, "No Fill", "waterfall empty"});
    MediationErrorInfo seen;
    sdk->InterstitialLoadFailed.Add(
        [&](const std::string&, const MediationErrorInfo& error) { seen = error; });
    for (int i = 0; i < 3; ++i) {
        sdk->LoadInterstitial("int");
    }
    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_EQ(Take(), (std::vector<std::string>{"load failed int", "load failed int", "loaded int"}));
    EXPECT_EQ(seen.code, 204);
    EXPECT_EQ(seen.adLoadFailureInfo, "waterfall empty");
}

TEST_F(MediationTest, StartNeedsAKeyAndReportsTheConfiguration) {
    auto sdk = Make();
    std::optional<MediationSdkConfiguration> started;
    sdk->SdkInitialized.Add([&](const MediationSdkConfiguration& configuration) { started = configuration; });
    {
        // The capture is limited to this block, which covers just the start without a key. That
        // start logs an error and raises no event, and the same SDK can still be started once it
        // has a key.
        ScopedLogCapture log;
        sdk->InitializeSdk();
        ASSERT_TRUE(sdk->WaitIdle());
        EXPECT_TRUE(log->Contains(LogLevel::Error, "SDK key"));
    }
    EXPECT_FALSE(started.has_value());
    EXPECT_FALSE(sdk->IsInitialized());

    sdk->SetSdkKey("key");
    sdk->SetConfiguration({ConsentFlowUserGeography::Gdpr, "DE"});
    sdk->InitializeSdk();
    ASSERT_TRUE(sdk->WaitIdle());
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->consentFlowUserGeography, ConsentFlowUserGeography::Gdpr);
    EXPECT_EQ(sdk->Configuration().countryCode, "DE");
}

TEST_F(MediationTest, ConsentIsAskedThroughTheDialogAndRemembered) {
    auto dialogs = std::make_shared<RecordingSystemDialogs>();
    {
        auto sdk = Make(dialogs);
        // No value means the user has not been asked yet, which is kept apart from false, a
        // refusal.
        EXPECT_EQ(sdk->AdditionalConsentStatus(229), std::nullopt);
        std::vector<std::optional<CmpError>> answers;
        sdk->ShowCmpForExistingUser([&](const std::optional<CmpError>& error) { answers.push_back(error); });
        ASSERT_TRUE(dialogs->CurrentPopup().has_value());
        ASSERT_TRUE(dialogs->Press(SystemPopupRequest::Negative));
        ASSERT_TRUE(sdk->WaitIdle());
        ASSERT_EQ(answers.size(), 1U);
        // Declining is a valid answer, not an error: the callback gets no error and the status
        // becomes false.
        EXPECT_FALSE(answers[0].has_value());
        EXPECT_EQ(sdk->AdditionalConsentStatus(229), false);
        sdk->SetVendorConsent(2822, true);
        EXPECT_EQ(sdk->AdditionalConsentStatus(2822), true);
    }
    // A second SDK, made after the first went out of scope and without dialogs, still knows the
    // refusal, so the answer does not live in the SDK object.
    auto restarted = Make();
    EXPECT_EQ(restarted->AdditionalConsentStatus(229), false);

    // A window that fails reports its error and changes nothing.
    restarted->SetCmpAnswer(true, CmpError{1, "failed", 0, ""});
    std::optional<CmpError> error;
    restarted->ShowCmpForExistingUser([&](const std::optional<CmpError>& answer) { error = answer; });
    ASSERT_TRUE(restarted->WaitIdle());
    ASSERT_TRUE(error.has_value());
    // The scripted answer was true, but the error outweighs it and the earlier refusal stands.
    EXPECT_EQ(restarted->AdditionalConsentStatus(229), false);
}

TEST_F(MediationTest, BannerIsCreatedHiddenAndTapsCountOnlyWhileShown) {
    auto sdk = Make();
    // Width and extra parameters are set before the banner exists and must be kept for the unit
    // until CreateBanner picks them up.
    sdk->SetBannerWidth("ban", 320);
    sdk->SetBannerExtraParameter("ban", "force_banner", "true");
    sdk->CreateBanner("ban", BannerPosition::BottomCenter);
    ASSERT_TRUE(sdk->WaitIdle());
    auto banner = sdk->Banner("ban");
    ASSERT_TRUE(banner.has_value());
    EXPECT_FALSE(banner->visible);
    EXPECT_FLOAT_EQ(banner->width, 320);
    EXPECT_EQ(banner->extraParameters.at("force_banner"), "true");

    // This tap comes while the banner is hidden and leaves no entry; only the tap after ShowBanner
    // is reported, hence a single "banner clicked ban" below.
    sdk->ClickBanner("ban");
    sdk->ShowBanner("ban");
    sdk->ClickBanner("ban");
    ASSERT_TRUE(sdk->WaitIdle());
    sdk->HideBanner("ban");
    EXPECT_FALSE(sdk->Banner("ban")->visible);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"banner loaded ban", "banner revenue ban", "banner clicked ban"}));
}

// Offline every load fails (and nothing is paid); back online the same unit loads. A banner is paid
// when it comes on screen loaded, once per showing, never for its load.
TEST_F(MediationTest, OfflineLoadsFailAndABannerIsPaidOnlyWhileItComesOnScreen) {
    auto sdk = Make();
    MediationErrorInfo seen;
    sdk->RewardedAdLoadFailed.Add([&](const std::string&, const MediationErrorInfo& error) { seen = error; });
    const auto was = Device::InternetReachability();
    Device::SetInternetReachability(NetworkReachability::NotReachable);
    sdk->LoadRewardedAd("rv");
    sdk->CreateBanner("ban", BannerPosition::BottomCenter);
    ASSERT_TRUE(sdk->WaitIdle());
    // Reachability belongs to Device rather than to this SDK, so it is put back for what runs
    // next. It waits for the idle queue because loads still pending could otherwise find the
    // network back.
    Device::SetInternetReachability(was);
    EXPECT_EQ(Take(), (std::vector<std::string>{"load failed rv"}));
    EXPECT_EQ(seen.code, -1009);
    EXPECT_FALSE(sdk->IsRewardedAdReady("rv"));
    // The banner exists although its load failed. The fixture records no banner load failures, so
    // this flag is the evidence, and creating the unit again below loads it.
    EXPECT_FALSE(sdk->Banner("ban")->loaded);

    sdk->LoadRewardedAd("rv");
    sdk->CreateBanner("ban", BannerPosition::BottomCenter);
    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded rv", "banner loaded ban"}));
    sdk->ShowBanner("ban");
    sdk->ShowBanner("ban");  // already on screen
    sdk->HideBanner("ban");
    sdk->ShowBanner("ban");
    ASSERT_TRUE(sdk->WaitIdle());
    // Of the three ShowBanner calls the second finds the banner already visible, which leaves two
    // showings and two payments.
    EXPECT_EQ(Take(), (std::vector<std::string>{"banner revenue ban", "banner revenue ban"}));
}

}  // namespace
}  // namespace engine::test
