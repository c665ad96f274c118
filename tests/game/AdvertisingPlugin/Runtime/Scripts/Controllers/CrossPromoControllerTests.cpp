/*
 * Drives the cross-promotion controller against a fake service and a fake clock to pin its daily
 * show count and the answers it gives to callers. The test plays the ad's part: it asks for a
 * show, then raises the module's show and hide events by hand. Time moves only through the clock's
 * steps, so the edge of the one-day window can be hit to the second. Preferences are opened on a
 * temporary file before the controller is built.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ScopedFakeClock.h"
#include "engine/base/TimeSpan.h"
#include "engine/storage/Preferences.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Controllers/CrossPromoController.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/game/AdvertisingPlugin/Runtime/Scripts/FakeCrossPromoService.h"
#include "tests/support/TempFolder.h"

namespace {

namespace A = Modules::General::Abstraction;
using AdvertisingTesting::FakeCrossPromoService;
using Modules::Advertising::CrossPromoController;
using Result = A::AdActionResultType;

class CrossPromoControllerTest : public engine::testing::SceneFixture {
protected:
    // The scene comes up first, then the preferences file opens inside this fixture's own
    // temporary folder, so a test does not touch other stored values.
    void SetUp() override {
        SceneFixture::SetUp();
        folder = temp.Path();
        engine::Preferences::Open((folder / "preferences.sqlite").string());
    }
    // Reverses SetUp: the preferences are closed before their folder is deleted, and the scene
    // goes last. The error code overload keeps a failed delete from throwing out of the teardown.
    void TearDown() override {
        engine::Preferences::Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        SceneFixture::TearDown();
    }
    TobbleTestSupport::TempFolder temp{"tobble-crosspromo"};
    std::filesystem::path folder;
};

// A window starts at its first show and ends a day later: the count returns to 0 at the first
// availability query more than 86,400 s after it. The show's close answers the caller; a second
// show while one is on screen is refused; a show event counts no check and no tracker step.
TEST_F(CrossPromoControllerTest, CountsShowsPerDayFromTheFirstShowOfTheWindow) {
    engine::ScopedFakeClock clock(engine::DateTime(2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc));
    const std::map<A::AdModule, std::string> errors;
    CrossPromoController controller(errors);
    auto service = std::make_shared<FakeCrossPromoService>();
    controller.Initialize({service}, nullptr);
    service->Initialize();

    std::vector<Result> results;
    const auto record =
        CrossPromoController::ResultCallback([&](Result result) { results.push_back(result); });
    controller.ShowInterstitial("Default", record);
    EXPECT_EQ(service->module->shows, 1);
    // The count is already 1 although the show event has not been raised yet: the request is
    // counted, not the event.
    EXPECT_EQ(controller.CountInterstitialShownPerDay(), 1);
    service->module->Invoke_OnAdShow(Result::Success, 0, "", "promo");
    const int windowStart = controller.FirstInterstitialShownDataInSeconds();
    EXPECT_EQ(windowStart, static_cast<int>(clock.UtcNow().ToUnixTimeSeconds()));
    controller.ShowInterstitial("Default", record);
    // The refusal arrives at once and leaves the first caller's callback pending. That one is
    // answered by the hide below, which is why NotAvailable comes before Success in the list.
    EXPECT_EQ(results, std::vector<Result>{Result::NotAvailable}) << "one on screen already";
    service->module->Invoke_OnAdHide(Result::Success, "", "promo");
    EXPECT_EQ(results, (std::vector<Result>{Result::NotAvailable, Result::Success}));

    clock.Step(engine::TimeSpan::FromHours(12));
    controller.ShowInterstitial("Default", record);
    service->module->Invoke_OnAdShow(Result::Success, 0, "", "promo");
    service->module->Invoke_OnAdHide(Result::Success, "", "promo");
    EXPECT_EQ(controller.CountInterstitialShownPerDay(), 2);
    EXPECT_EQ(controller.FirstInterstitialShownDataInSeconds(), windowStart) << "the window keeps its start";

    // 12 h plus these 43,200 s make exactly 86,400 s since the window start, which still belongs
    // to the old window.
    clock.Step(engine::TimeSpan::FromSeconds(12 * 3600));
    EXPECT_TRUE(controller.IsInterstitialAvailable("Default"));
    EXPECT_EQ(controller.CountInterstitialShownPerDay(), 2) << "exactly a day: the same window";
    clock.Step(engine::TimeSpan::FromSeconds(1));
    // This query does the reset, so it has to run before the count is read.
    EXPECT_TRUE(controller.IsInterstitialAvailable("Default"));
    EXPECT_EQ(controller.CountInterstitialShownPerDay(), 0) << "86,401 s after the first show";

    controller.SetSubscriptionPopupActive(true);
    EXPECT_TRUE(service->module->popup);
}

}  // namespace
