/*
 * Tests the update check made at start-up, which fetches the app's store page, picks the version
 * out of its text and decides between a forced dialog, a soft one and none. The first two tests
 * call the static rules directly with fixed versions and times. The others run a checker against
 * the fixture's server: InitializeService starts the request, Handled waits for a dialog or a
 * callback, Press answers the dialog, and RunFrame lets the follow-up happen on the main thread.
 * The outcome stays empty until the checker reports.
 */
#include <gtest/gtest.h>

#include "game/GeneralPlugin/Runtime/Scripts/InAppUpdate/InAppUpdateChecker.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/AbTestStandIn.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/NetworkServicesFixture.h"
#include "tests/support/ScopedTimeZone.h"

namespace NetworkTesting {
namespace {

namespace A = Modules::General::Abstraction;
using Modules::General::CustomPreferences;
using Modules::General::InAppUpdate::InAppUpdateAbTestData;
using Modules::General::InAppUpdate::InAppUpdateChecker;
using Modules::General::InAppUpdate::InAppUpdateSettings;

// Unparsable text gives nullopt, so a mistyped version makes the forced rule return false instead
// of failing here.
std::optional<engine::Version> V(const char* text) {
    return InAppUpdateChecker::ParseVersion(std::string(text));
}

TEST(InAppUpdateRules, StorePageMarkers) {
    struct Case {
        std::string page;
        std::optional<std::string> version;
    };
    // 1 << 20 is 1,048,576 characters, so the scan has to pass a million of them to reach the
    // marker in the middle of the long page.
    const std::string filler(1 << 20, 'x');
    // A version counts only between [[[" and "]] and with exactly three numeric parts: two or four
    // parts, a four-digit first part, letters or a missing bracket are passed over. The first
    // valid one wins, and a bad candidate does not end the search, so 1.2 is skipped and 2.0.0
    // found.
    const Case cases[] = {
        {R"(a,[[["10.0.1"]],[x])", "10.0.1"},
        {"no marker here", std::nullopt},
        {"", std::nullopt},
        {R"([[["1.2.3"]] then [[["4.5.6"]])", "1.2.3"},
        {R"([[["1.2"]] [[["1.2.3.4"]] [[["1234.1.1"]] [[["1.2.3"] [[["a.b.c"]])", std::nullopt},
        {R"([[["1.2"]] later [[["2.0.0"]])", "2.0.0"},
        {R"([[[[["3.2.1"]])", "3.2.1"},
        {filler + R"([[["7.8.9"]])" + filler, "7.8.9"},
        {filler + "[[[\"" + filler, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InAppUpdateChecker::GetVersion(c.page), c.version) << c.page.substr(0, 60);
    }
    // ParseVersion is looser than the page scan: it accepts two parts, as in the 1.2 used below,
    // but not one.
    EXPECT_FALSE(V("1"));
    EXPECT_FALSE(V("1.x.2"));
    EXPECT_FALSE(V("-1.2"));
    EXPECT_FALSE(InAppUpdateChecker::ParseVersion(std::nullopt));
}

TEST(InAppUpdateRules, ForcedAndSoft) {
    // The arguments are the installed, the forced and the store version. An update is forced when
    // installed < forced and forced <= store, here 1.2.0 < 1.2.5 <= 1.3.0.
    EXPECT_TRUE(InAppUpdateChecker::IsForcedUpdate(V("1.2.0"), V("1.2.5"), V("1.3.0")));
    EXPECT_FALSE(InAppUpdateChecker::IsForcedUpdate(V("1.2.0"), V("1.3.0"), V("1.2.3")))
        << "not yet in the store";
    EXPECT_TRUE(InAppUpdateChecker::IsForcedUpdate(V("1.2.0"), V("1.2.3"), V("1.2.3")));
    EXPECT_FALSE(InAppUpdateChecker::IsForcedUpdate(V("1.2.5"), V("1.2.5"), V("1.3.0")));
    EXPECT_FALSE(InAppUpdateChecker::IsForcedUpdate(V("1.2.0"), std::nullopt, V("1.3.0")));
    EXPECT_FALSE(InAppUpdateChecker::IsForcedUpdate(std::nullopt, V("1.2.5"), V("1.3.0")));
    EXPECT_TRUE(InAppUpdateChecker::IsForcedUpdate(V("1.2"), V("1.2.0"), V("1.2.0")))
        << "a missing part is lower";

    // Run under zones on both sides of UTC, as the age of the last dialog must not depend on the
    // local offset.
    for (const char* zone : {"Asia/Tokyo", "America/Los_Angeles"}) {
        tobble::testing::ScopedTimeZone tz(zone);
        const engine::DateTime now = engine::DateTime::Now();
        const auto shown = [&](double hours) {
            return std::optional<engine::DateTime>(now.AddHours(-hours));
        };
        EXPECT_TRUE(InAppUpdateChecker::IsSoftUpdate(true, V("1.2.0"), V("1.2.3"), std::nullopt, now));
        // 6 * 24 + 23 is 167 hours, one short of seven days; exactly 168 hours is enough.
        EXPECT_FALSE(InAppUpdateChecker::IsSoftUpdate(true, V("1.2.0"), V("1.2.3"), shown(6 * 24 + 23), now))
            << zone;
        EXPECT_TRUE(InAppUpdateChecker::IsSoftUpdate(true, V("1.2.0"), V("1.2.3"), shown(7 * 24), now))
            << zone;
        EXPECT_FALSE(InAppUpdateChecker::IsSoftUpdate(false, V("1.2.0"), V("1.2.3"), std::nullopt, now));
        EXPECT_FALSE(InAppUpdateChecker::IsSoftUpdate(true, V("1.2.3"), V("1.2.3"), std::nullopt, now));
    }
}

class InAppUpdateCheckerTest : public NetworkServicesFixture {
protected:
    void SetUp() override {
        NetworkServicesFixture::SetUp();
        engine::Application::SetIdentity("1.2.0", "com.tobble.game", "Tobble", "Tobble");
        settings->StoreHost = server.Url("");
        settings->TimeoutSeconds = 2;
        checker = std::make_shared<InAppUpdateChecker>(settings);
        // Collects the addresses instead of opening them. The lambda holds this, so it is valid
        // only while the fixture lives.
        checker->SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    void ServeStore(const char* version) {
        server.Enqueue("/store/apps/details", 200,
                       std::string("<html>x[[[\"") + version + "\"]],[null]</html>");
    }
    void Start() {
        checker->InitializeService(
            Container(), engine::Delegate<void()>([this] { outcome = "done"; }),
            engine::Delegate<void(A::IInitializableService&, A::InitializationStatus)>(
                [this](A::IInitializableService&, A::InitializationStatus) { outcome = "failed"; }));
    }
    // Waits for the store request to be answered and handled (a dialog or the completion).
    bool Handled() {
        return Until([&] { return !outcome.empty() || dialogs->CurrentPopup().has_value(); });
    }
    // Looks the label up among the three buttons and presses it by index. A failed ASSERT or FAIL
    // leaves only this helper, so the calling test goes on.
    void Press(const std::string& label) {
        auto popup = dialogs->CurrentPopup();
        ASSERT_TRUE(popup);
        for (int i = 0; i < 3; ++i) {
            if (popup->labels[i] == label) {
                ASSERT_TRUE(dialogs->Press(i));
                DrainJava();
                return;
            }
        }
        FAIL() << "no button " << label;
    }

    std::shared_ptr<InAppUpdateSettings> settings = std::make_shared<InAppUpdateSettings>();
    std::shared_ptr<InAppUpdateChecker> checker;
    std::vector<std::string> opened;
    std::string outcome;
};

TEST_F(InAppUpdateCheckerTest, ForcedUpdateLoopsAndNeverCompletes) {
    ServeStore("1.3.0");
    auto data = std::make_shared<InAppUpdateAbTestData>();
    // 1.2.0 is installed and the store has 1.3.0, so 1.2.5 lies between them and the update is
    // forced.
    data->ForcedUpdateVersion = "1.2.5";
    checker->SetAbTestData(data);
    Start();
    ASSERT_TRUE(Handled());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].target, "/store/apps/details?id=com.tobble.game&hl=en");
    // Two rounds show that the dialog is back after its button was pressed.
    for (int round = 0; round < 2; ++round) {
        auto popup = dialogs->CurrentPopup();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->title, "Update your app");
        EXPECT_EQ(popup->message, "Please update your app to enjoy latest features!");
        EXPECT_FALSE(popup->isCancelable);
        EXPECT_EQ(popup->labels[0], "Update now");
        EXPECT_FALSE(popup->HasButton(1) || popup->HasButton(2));
        Press("Update now");
        EXPECT_TRUE(opened.size() == static_cast<std::size_t>(round)) << "opened on the main thread, later";
        RunFrame();
        ASSERT_EQ(opened.size(), static_cast<std::size_t>(round + 1));
        EXPECT_EQ(opened.back(), server.Url("/store/apps/details?id=com.tobble.game"));
    }
    EXPECT_TRUE(outcome.empty()) << "a forced update keeps the start-up waiting";
    EXPECT_FALSE(CustomPreferences::HasKey(InAppUpdateChecker::LastSoftUpdateDateKey));
}

TEST_F(InAppUpdateCheckerTest, SoftUpdateRemindLaterContinuesOnTheMainThread) {
    ServeStore("1.2.3");
    auto data = std::make_shared<InAppUpdateAbTestData>();
    data->IsSoftUpdateEnabled = true;
    // Higher than the store's 1.2.3, so the update cannot be forced yet and the soft rule decides.
    data->ForcedUpdateVersion = "1.3.0";
    checker->SetAbTestData(data);
    Start();
    ASSERT_TRUE(Handled());
    auto popup = dialogs->CurrentPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->labels[2], "Remind later");
    EXPECT_EQ(popup->labels[0], "Update now");
    // The date is written when the dialog is shown, before a button is pressed.
    ASSERT_TRUE(CustomPreferences::HasKey(InAppUpdateChecker::LastSoftUpdateDateKey));
    const auto first = CustomPreferences::GetDateTime(InAppUpdateChecker::LastSoftUpdateDateKey);
    EXPECT_LT(engine::DateTime::Now() - first, engine::TimeSpan::FromMinutes(1));

    Press("Update now");
    RunFrame();
    EXPECT_EQ(opened.size(), 1u);
    // Update now opens the page but a dialog is still up; it is Remind later that completes the
    // start-up.
    ASSERT_TRUE(dialogs->CurrentPopup());
    Press("Remind later");
    EXPECT_TRUE(outcome.empty()) << "not inside the Java thread's report";
    RunFrame();
    EXPECT_EQ(outcome, "done");

    // Shown a moment ago: the next start shows nothing.
    auto again = std::make_shared<InAppUpdateChecker>(settings);
    again->SetAbTestData(data);
    std::string second;
    again->InitializeService(Container(), engine::Delegate<void()>([&] { second = "done"; }), nullptr);
    ASSERT_TRUE(Until([&] { return !second.empty(); }));
}

TEST_F(InAppUpdateCheckerTest, NothingToShowOrNoPageCompletes) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The first two cases offer 9.9.9, far above the installed 1.2.0, so the missing A/B data or
    // the 500 status is what keeps the dialog away.
    const Case cases[] = {
        {"A/B type missing",
         [&] {
             ServeStore("9.9.9");
             auto abTests = std::make_shared<AbTestStandIn>();
             Modules::General::Services::CreateServiceSingleton<A::IAbTestService, AbTestStandIn>(abTests);
         }},
        {"page 500", [&] { server.Enqueue("/store/apps/details", 500, "[[[\"9.9.9\"]]"); }},
        {"offline",
         [&] {
             Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
                 Modules::Networking::NetworkStatus::NotReachable);
         }},
        {"no host", [&] { settings->StoreHost.clear(); }},
    };
    for (const Case& c : cases) {
        outcome.clear();
        c.arrange();
        // Each case gets a new checker, built after arrange has changed the services or settings
        // and given no A/B data directly.
        checker = std::make_shared<InAppUpdateChecker>(settings);
        Start();
        ASSERT_TRUE(Until([&] { return !outcome.empty(); })) << c.name;
        // A check that cannot be made counts as done, not failed, so the start-up goes on.
        EXPECT_EQ(outcome, "done") << c.name;
        EXPECT_FALSE(dialogs->CurrentPopup()) << c.name;
    }
}

}  // namespace
}  // namespace NetworkTesting
