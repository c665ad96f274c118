/*
 * Checks what the manager hands out: a local user and a social object that talk to the Java side,
 * and the dummy classes that stand in for them. The real objects answer from the Java thread, so
 * those tests drain that thread before they read results. The dummies answer inside the call and
 * leave no trace on the Java side. The fixture supplies the fake service and resets the manager
 * after each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/platform/social/Social.h"
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/LocalUserGpgs.h"
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/SavedGamesGpgs.h"
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/SocialGpgs.h"
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/ZkGPGSSettings.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/GpgsTestSupport.h"

namespace Modules::General::GooglePlayGameServices::test {
namespace {

using Gpgs::GooglePermission;

TEST_F(GpgsTest, SignInOnTheJavaThreadTakesTheDisplayNameAndId) {
    EXPECT_FALSE(GpgsManager::IsGpgsAvailable());  // the shipped settings switch it off
    // The manager still gives the real class here, although availability is reported as false.
    ASSERT_NE(std::dynamic_pointer_cast<LocalUserGpgs>(GpgsManager::LocalUserGpgs()), nullptr);
    Service().SetPlayer("Shown Name", "g123");
    Service().SetSignInSucceeds(false);
    std::atomic<int> answers{0};
    std::thread::id answeredOn;
    const auto user = GpgsManager::LocalUserGpgs();
    user->Authenticate(std::function<void(bool)>([&](bool ok) {
        answeredOn = std::this_thread::get_id();
        // Success adds 10 and failure adds 1, so the total shows both count and outcome: 1 after
        // the failed sign-in, then 1 + 10 = 11 after the good one.
        answers += ok ? 10 : 1;
    }));
    // The callback writes to locals of this test from another thread. Draining first makes the
    // plain thread id readable and keeps the callback from outliving those locals.
    Drain();
    EXPECT_EQ(answers.load(), 1);
    // A failed sign-in must not expose the player's name, although the service already knows it.
    EXPECT_EQ(user->userName(), "");

    Service().SetSignInSucceeds(true);
    user->Authenticate(std::function<void(bool)>([&](bool ok) { answers += ok ? 10 : 1; }));
    Drain();
    EXPECT_EQ(answers.load(), 11);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(user->userName(), "Shown Name");
    EXPECT_EQ(user->id(), "g123");
    EXPECT_TRUE(user->authenticated());
    EXPECT_THROW(user->LoadFriends(nullptr), engine::NotImplementedException);
}

TEST_F(GpgsTest, WithoutAWebClientIdActivateSendsNullAndTheAuthCodeIsEmptyWithoutACall) {
    const auto social = GpgsManager::SocialGpgs();
    social->Activate();
    EXPECT_EQ(engine::Social::Active(), social);
    const auto init = Calls("ZkSocialGPGSInit");
    ASSERT_EQ(init.size(), 1U);
    // The missing client id still travels as one argument, a null Java value, not as an empty
    // argument list.
    EXPECT_EQ(init[0].args, engine::JavaArgs{engine::JavaValue()});
    EXPECT_FALSE(social->IsRequestedAuthCode());
    EXPECT_EQ(social->GetServerAuthCode(), "");
    EXPECT_TRUE(Calls("ZkSocialGPGSGetServerAuthCode").empty());

    // With an id the code is asked for.
    auto settings = std::make_shared<ZkGPGSSettings>();
    settings->webClientId = "web-client";
    // This object is built by hand with its own settings but shares the manager's local user, so
    // the SignIn below signs it in as well.
    SocialGpgs withId(GpgsManager::LocalUserGpgs(), settings);
    EXPECT_TRUE(withId.IsRequestedAuthCode());
    SignIn();
    EXPECT_EQ(withId.GetServerAuthCode(), "4/desktop-auth-code");
    // SignIn grants other permissions, so Profile stays missing until it is requested.
    EXPECT_FALSE(social->HasPermission(GooglePermission::Profile));
    bool granted = false;
    social->RequestPermission(GooglePermission::Profile, [&](bool ok) { granted = ok; });
    Drain();
    EXPECT_TRUE(granted);
    EXPECT_TRUE(social->HasPermission(GooglePermission::Profile));
}

TEST_F(GpgsTest, TheDummiesAnswerEveryRequestWithFailureAtOnce) {
    LocalUserGpgsDummy user;
    SocialGpgsDummy social;
    SavedGamesGpgsDummy saved;
    // Both counters are plain ints because the dummies call back before they return, with no drain
    // needed.
    int falses = 0;
    int noArrays = 0;
    const auto no = [&](bool ok) { falses += ok ? 0 : 1; };
    user.Authenticate(std::function<void(bool)>(no));
    user.Authenticate(std::function<void(bool, const std::string&)>(
        [&](bool ok, const std::string& text) { falses += !ok && text.empty() ? 1 : 0; }));
    user.LoadFriends(no);
    social.ReportProgress("a", 100, no);
    social.ReportScore(1, "b", no);
    social.RequestPermission(GooglePermission::GamesLite, no);
    social.LoadAchievements([&](engine::AchievementList list) { noArrays += list ? 0 : 1; });
    social.LoadAchievementDescriptions(
        [&](engine::AchievementDescriptionList list) { noArrays += list ? 0 : 1; });
    social.LoadScores("b", [&](engine::ScoreList list) { noArrays += list ? 0 : 1; });
    social.LoadUsers({}, [&](engine::ProfileList list) { noArrays += list ? 0 : 1; });
    // Six failures: two from Authenticate, then one each from LoadFriends, ReportProgress,
    // ReportScore and RequestPermission. The four list loads are counted apart, by their null
    // lists.
    EXPECT_EQ(falses, 6);
    EXPECT_EQ(noArrays, 4);
    EXPECT_EQ(social.localUser(), nullptr);
    EXPECT_EQ(social.CreateLeaderboard(), nullptr);
    EXPECT_FALSE(user.authenticated());
    EXPECT_EQ(user.state(), engine::UserState::Offline);
    saved.SetInt("coins", 5, true);
    // The dummy neither keeps the 5 nor honours the default 9: the answer is a fixed 0. The string
    // read below ignores its default in the same way.
    EXPECT_EQ(saved.GetInt("coins", 9), 0);
    EXPECT_EQ(saved.GetString("x", "d"), std::nullopt);
    EXPECT_TRUE(engine::JavaVm::Instance().Calls().empty());
}

}  // namespace
}  // namespace Modules::General::GooglePlayGameServices::test
