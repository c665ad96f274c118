/*
 * Drives MaxPrivacyService through a headless mediation SDK and checks what a launch leaves
 * behind: the completion count, the consent told to the registered receivers, the number of
 * consent windows and the stored first-window preference. The privacy tests set up the SDK and
 * settings, call Start to create the service, then Settle to move the SDK's answers through the
 * main-thread queue into it. The receivers write into the fixture's own containers, so the
 * expectations read those and not the service's internals. What the launch depends on has to be
 * configured before Start. A separate test at the end reads the desktop mediation record from the
 * resources.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/platform/ads/HeadlessMediationSdk.h"
#include "engine/platform/ads/MediationDesktopValues.h"
#include "engine/platform/analytics/UsageAnalytics.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/ApplicationPaths.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/MaxPlugin/Runtime/Scripts/Privacy/ConsentReceiverRegistry.h"
#include "game/MaxPlugin/Runtime/Scripts/Privacy/MaxPrivacyService.h"
#include "game/MaxPlugin/Runtime/Scripts/ZkMaxSettings.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/NetworkServicesFixture.h"

namespace {

using engine::ConsentFlowUserGeography;
using Modules::Max::ConsentReceiverRegistry;
using Modules::Max::MaxPrivacyService;
using Modules::Max::ZkMaxSettings;

// The mediation stand-in, counting its consent windows; `silentStart` makes it never report a start.
class CountingSdk final : public engine::HeadlessMediationSdk {
public:
    using HeadlessMediationSdk::HeadlessMediationSdk;
    // The flag is read at the moment of the call, so a test has to set it before Start. With the
    // base call skipped, no answer will ever be posted and the service must end its wait by
    // itself.
    void InitializeSdk() override {
        if (!silentStart) {
            HeadlessMediationSdk::InitializeSdk();
        }
    }
    void ShowCmpForExistingUser(std::function<void(const std::optional<engine::CmpError>&)> done) override {
        // Counted before the base class answers, so a window that ends in an error still counts:
        // the window-error case expects 1.
        ++cmpWindows;
        HeadlessMediationSdk::ShowCmpForExistingUser(std::move(done));
    }
    int cmpWindows = 0;
    bool silentStart = false;
};

// The consent step over the mediation stand-in (answering on the main thread) with four receivers
// of its own: "Analytics" (vendor 229), "Attribution" (vendor 2822), "NoVendor" (no id) and
// "TextVendor" (an id that is not a number), listed with one name nobody registered.
class MaxPrivacyServiceTest : public NetworkTesting::NetworkServicesFixture {
protected:
    void SetUp() override {
        NetworkServicesFixture::SetUp();
        data.emplace();
        engine::HeadlessMediationOptions options;
        // Answers wait in this queue until Settle drains it, which lets a test look at the state
        // between Start and the first answer.
        options.dispatch = &engine::MainThreadQueue::Post;
        sdk = std::make_shared<CountingSdk>(std::move(options));
        // The settings object lives as long as the fixture, across the extra TearDown and SetUp
        // calls inside a test. Both fields are therefore written again here, which also undoes a
        // key that an earlier round cleared.
        settings->SdkKey = "privacy-stand-in-key-7";
        settings->ConsentApiClasses = {"Analytics", "Missing", "Attribution", "NoVendor", "TextVendor"};
        Receiver("Analytics", "229");
        Receiver("Attribution", "2822");
        Receiver("NoVendor", "");
        Receiver("TextVendor", "22x9");
        // Analytics start switched off, so finding them on after Settle shows that the consent
        // step enabled them.
        engine::UsageAnalytics::SetEnabled(false);
    }
    // Also called in the middle of a test to begin a fresh round, so it resets the recorded calls
    // and counters as well as the objects. The service's object is destroyed first, while the SDK
    // it was given is still held here. The null check matters in the table test, whose first round
    // comes here before any Start.
    void TearDown() override {
        if (service != nullptr) {
            engine::Object::DestroyImmediate(&service->GetGameObject());
            service = nullptr;
        }
        told.clear();
        vendorReads.clear();
        completed = 0;
        failed = 0;
        sdk.reset();
        Basement::GameState::Forget();
        engine::MainThreadQueue::Clear();
        data.reset();
        NetworkServicesFixture::TearDown();
    }

    // Registers a receiver whose callbacks only record: one notes that its vendor id was asked for
    // and returns it, the other appends the consent it is told. Both capture the fixture by
    // pointer, so they must not run after it is gone.
    void Receiver(const std::string& name, const std::string& vendorId) {
        ConsentReceiverRegistry::Register(name,
                                          {[this, name, vendorId] {
                                               vendorReads.push_back(name);
                                               return vendorId;
                                           },
                                           [this, name](bool consent) { told[name].push_back(consent); }});
    }
    void Start() {
        // The SDK and the settings are handed over before InitializeService, so both are in place
        // when the step begins. The delegates only raise counters, which lets a test tell one
        // completion from two.
        service = engine::GameObject::Create("Privacy")->AddComponent<MaxPrivacyService>();
        service->SetSdk(sdk);
        service->SetSettings(settings);
        service->InitializeService(
            Modules::General::Services::Container(), engine::Delegate<void()>([this] { ++completed; }),
            engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                                  Modules::General::Abstraction::InitializationStatus)>(
                [this](auto&, auto) { ++failed; }));
    }
    // Lets the stand-in answer, hands its answers over and runs the scheduler.
    void Settle() {
        // One answer can make the service ask for the next thing, such as the window after the
        // start, so a single pass is not enough. WaitIdle comes before Drain, as an answer posted
        // after the drain would otherwise wait for the next round. A failed ASSERT_TRUE leaves
        // Settle only; the calling test goes on.
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(sdk->WaitIdle());
            engine::MainThreadQueue::Drain();
            RunFrame();
        }
    }
    std::vector<bool> Told(const std::string& name) const {
        // A receiver that was never told gives an empty list, so a comparison with {false} fails
        // for a skipped receiver instead of taking silence for a refusal.
        const auto found = told.find(name);
        return found == told.end() ? std::vector<bool>{} : found->second;
    }

    std::optional<engine::test::ScratchDataFolder> data;
    std::shared_ptr<CountingSdk> sdk;
    std::shared_ptr<ZkMaxSettings> settings = std::make_shared<ZkMaxSettings>();
    // Not owned here: the component belongs to its game object, which TearDown destroys before
    // setting this back to null.
    MaxPrivacyService* service = nullptr;
    // The consent values of each receiver in the order they came, so the length of a list is the
    // number of times it was told.
    std::map<std::string, std::vector<bool>> told;
    std::vector<std::string> vendorReads;
    int completed = 0;
    int failed = 0;
};

// What each kind of user gets: the window, what the receivers are told, the stored preference.
TEST_F(MaxPrivacyServiceTest, EachKindOfUserGetsItsWindowConsentAndPreference) {
    // shownBefore is written to the stored preference before the launch and storedAfter is what
    // must be read from it afterwards. The two consent lists are whole histories, so {true} also
    // says that the receiver was told exactly once.
    struct Case {
        const char* name;
        ConsentFlowUserGeography geography;
        bool shownBefore;
        bool accepts;
        bool cmpError;
        bool windowExpected;
        std::vector<bool> analytics;    // vendor 229
        std::vector<bool> attribution;  // vendor 2822
        bool readsVendors;
        bool storedAfter;
    };
    // Other tells everyone true without asking for an id. Gdpr with an accepted window reads the
    // ids: 229 gets true, 2822 gets false because its vendor consent is refused below. Where no
    // window opens, as with the one done before, accepts has no effect and the receivers hear
    // false. After a window error the stored preference stays false.
    const Case cases[] = {
        {"other region",
         ConsentFlowUserGeography::Other,
         false,
         true,
         false,
         false,
         {true},
         {true},
         false,
         false},
        {"first regulated launch, accepted",
         ConsentFlowUserGeography::Gdpr,
         false,
         true,
         false,
         true,
         {true},
         {false},
         true,
         true},
        {"first regulated launch, rejected",
         ConsentFlowUserGeography::Gdpr,
         false,
         false,
         false,
         true,
         {false},
         {false},
         true,
         true},
        {"first regulated launch, window error",
         ConsentFlowUserGeography::Gdpr,
         false,
         true,
         true,
         true,
         {false},
         {false},
         true,
         false},
        {"regulated, window done before",
         ConsentFlowUserGeography::Gdpr,
         true,
         true,
         false,
         false,
         {false},
         {false},
         true,
         true},
        {"unknown region",
         ConsentFlowUserGeography::Unknown,
         false,
         true,
         false,
         false,
         {false},
         {false},
         true,
         false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // gtest has already run SetUp once before the test body, so every round, the first
        // included, takes that state down before building its own.
        TearDown();
        SetUp();
        sdk->SetConfiguration({test.geography, "DE"});
        // The window-error case still has accepts set to true, so the refusal it expects comes
        // from the error and not from the user's answer.
        sdk->SetCmpAnswer(test.accepts, test.cmpError ? std::optional<engine::CmpError>(engine::CmpError{
                                                            3, "form failed", 1, "no network"})
                                                      : std::nullopt);
        // The attribution vendor is refused whatever the decision; the analytics one follows it.
        sdk->SetVendorConsent(2822, false);
        MaxPrivacyService::SetIsFirstCmpPopupShown(test.shownBefore);
        engine::ScopedLogCapture capture;
        Start();
        // Looked at before Settle, when no answer has been drained: analytics must still be off,
        // even for a user outside the regulated region.
        EXPECT_FALSE(engine::UsageAnalytics::IsEnabled());
        Settle();

        EXPECT_EQ(completed, 1);
        EXPECT_EQ(failed, 0);
        EXPECT_TRUE(engine::UsageAnalytics::IsEnabled());
        EXPECT_EQ(sdk->cmpWindows, test.windowExpected ? 1 : 0);
        EXPECT_EQ(Told("Analytics"), test.analytics);
        EXPECT_EQ(Told("Attribution"), test.attribution);
        EXPECT_EQ(!vendorReads.empty(), test.readsVendors);
        // An empty id and an id that is not a number are refused; an unregistered name is an error.
        const std::vector<bool> refused =
            test.readsVendors ? std::vector<bool>{false} : std::vector<bool>{true};
        // When the ids are not read, a missing or malformed one cannot matter, so in the other
        // region these two receivers hear true like the rest.
        EXPECT_EQ(Told("NoVendor"), refused);
        EXPECT_EQ(Told("TextVendor"), refused);
        // Missing stands between Analytics and Attribution in the settings, so together with the
        // checks above this shows that the pass goes on after the error.
        EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "consent receiver Missing is not registered"));
        EXPECT_EQ(MaxPrivacyService::IsFirstCmpPopupShown(), test.storedAfter);
        // Availability follows the region alone: it is true as well for the user whose window was
        // done before, and false for the unknown region.
        EXPECT_EQ(service->IsCmpAvailableForUser(), test.geography == ConsentFlowUserGeography::Gdpr);
    }
}

// An SDK that never reports its start: after ten seconds of unscaled time the step ends with the
// consent refused; without a key the SDK cannot start, the step ends at once and the key's absence
// is logged, a key is never.
TEST_F(MaxPrivacyServiceTest, AStartThatNeverComesTimesOutWithTheConsentRefused) {
    sdk->silentStart = true;
    engine::ScopedLogCapture capture;
    Start();
    Settle();
    // Nine frames of one second stay under the limit of ten; the two that follow bring the total
    // to eleven and past it.
    RunFrames(9, 1.0);
    EXPECT_EQ(completed, 0) << "still waiting after nine seconds";
    RunFrames(2, 1.0);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "did not start within 10 s"));
    EXPECT_EQ(Told("Analytics"), std::vector<bool>{false});
    EXPECT_EQ(Told("Attribution"), std::vector<bool>{false});
    // The timeout refuses the receivers directly, without asking them for their vendor ids.
    EXPECT_TRUE(vendorReads.empty());
    EXPECT_TRUE(engine::UsageAnalytics::IsEnabled());

    // A second launch in the same test. SetUp makes a new SDK whose silentStart is false again, so
    // here only the missing key can stop the start. The key is cleared after SetUp because SetUp
    // writes it.
    TearDown();
    SetUp();
    settings->SdkKey.clear();
    engine::ScopedLogCapture keyless;
    Start();
    Settle();
    // No long frames were run this time, so the step ended without waiting for the ten seconds.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Told("Analytics"), std::vector<bool>{false});
    EXPECT_TRUE(keyless->Contains(engine::LogLevel::Error, "no SdkKey"));
    // Goes through the log of the first launch, the one that ran with a key in the settings.
    for (const auto& entry : capture->Entries()) {
        EXPECT_EQ(entry.message.find("privacy-stand-in-key-7"), std::string::npos) << entry.message;
    }
}

// The settings button: the callback hears false on a window error and the preference is set all
// the same; a second successful window in one launch outside the settings runs no vendor pass.
TEST_F(MaxPrivacyServiceTest, TheSettingsWindowStoresThePreferenceAndALaterWindowDoesNothingMore) {
    sdk->SetConfiguration({ConsentFlowUserGeography::Gdpr, "DE"});
    Start();
    Settle();
    ASSERT_EQ(completed, 1);
    // The baseline for the counts below: one pass over the receivers from the launch itself.
    ASSERT_EQ(Told("Analytics").size(), 1u);

    sdk->SetCmpAnswer(true, engine::CmpError{3, "form failed", 1, ""});
    // The launch window has already stored true. Without putting it back to false, the check below
    // would pass even if the settings window stored nothing.
    MaxPrivacyService::SetIsFirstCmpPopupShown(false);
    std::vector<bool> answers;
    service->ShowCmpWindowFromSettings([&](bool success) { answers.push_back(success); });
    Settle();
    EXPECT_EQ(answers, std::vector<bool>{false});
    // This differs from the launch, where a window error leaves the preference false.
    EXPECT_TRUE(MaxPrivacyService::IsFirstCmpPopupShown());
    EXPECT_EQ(Told("Analytics").size(), 2u) << "the window from the settings tells the receivers again";

    sdk->SetCmpAnswer(true);
    service->ShowCmpWindow([&](bool success) { answers.push_back(success); });
    Settle();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(Told("Analytics").size(), 2u) << "consent was already granted in this launch";
    EXPECT_EQ(completed, 1);
}

// The window build's record for the stand-in: five-second ads, one-second loads, outside the region.
class MediationDesktopValuesTest : public engine::testing::SceneFixture {};

TEST_F(MediationDesktopValuesTest, TheShippedRecordReads) {
    engine::ApplicationPaths::SetResourcesPath(TOBBLE_RESOURCES);
    const auto values = engine::MediationDesktopValues::Load();
    // The path is put back before the first assertion, because a failing ASSERT returns at once
    // and would leave it set for later tests.
    engine::ApplicationPaths::ResetToDefaults();
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->showTimeMs, 5000);
    EXPECT_EQ(values->loadDelayMs, 1000);
    EXPECT_EQ(values->geography, engine::ConsentFlowUserGeography::Other);
    EXPECT_EQ(values->countryCode, "US");
}

}  // namespace
