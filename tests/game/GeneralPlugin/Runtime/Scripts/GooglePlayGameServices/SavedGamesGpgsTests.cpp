/*
 * Follows saved progress from memory to the service and back: values are set on the manager's
 * saved games object, written through the Java side to a file, and loaded again by a new object.
 * Saving needs an initialised object and a real change. Some tests skip the service and pass JSON
 * text straight to the load handler, which is why they cast to the concrete class. Failed saves
 * and bad answers must leave the values in memory as they were.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/storage/File.h"
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/SavedGamesGpgs.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/GpgsTestSupport.h"

namespace Modules::General::GooglePlayGameServices::test {
namespace {

class SavedGamesGpgsTest : public GpgsTest {
protected:
    // Reads the file behind the fake service, so a test can see what was really stored and not
    // just what the object remembers.
    std::string SavedGame() const {
        return engine::File::ReadAllText(data.Path() + "/platform/saved_game.json");
    }
    std::shared_ptr<Gpgs::ISavedGamesGpgs> Saved() { return GpgsManager::SavedGamesGpgs(); }
};

TEST_F(SavedGamesGpgsTest, AValueSavedOnTheServiceLoadsIntoANewManager) {
    SignIn();
    Saved()->Initialize();
    Saved()->SetInt("coins", 5, true);
    Drain();
    EXPECT_EQ(SavedGame(), R"({"coins":5})");

    // Dropping the manager discards the values in memory, so the 5 read below can come just from
    // the service.
    GpgsManager::Reset();
    Saved()->Initialize();
    std::vector<bool> loadedInside;
    // Stores true only if the load succeeded and IsLoaded already holds inside the callback. The
    // expected single false, with IsLoaded true after the drain, shows that listeners must not
    // rely on IsLoaded while they are being called.
    Saved()->OnProgressLoad().Add([&](bool ok) { loadedInside.push_back(ok && Saved()->IsLoaded()); });
    Saved()->LoadGameProgress();
    Drain();
    EXPECT_EQ(loadedInside, std::vector<bool>{false});
    EXPECT_TRUE(Saved()->IsLoaded());
    EXPECT_EQ(Saved()->GetInt("coins", 0), 5);
    EXPECT_EQ(Saved()->GetDouble("coins", 0), 5.0);
    // Every Java call came from an attached thread.
    for (const auto& call : engine::JavaVm::Instance().Calls()) {
        EXPECT_TRUE(call.threadAttached) << call.method;
    }
}

TEST_F(SavedGamesGpgsTest, NothingReachesTheServiceUntilInitialisedAndNothingIsSavedWithoutAChange) {
    const auto saved = Saved();
    // The change asks for a save, yet before Initialize it stays in memory and makes no Java call,
    // not even a permission check.
    saved->SetBool("seen", true, true);
    EXPECT_FALSE(saved->IsAuthenticated());
    EXPECT_TRUE(Calls("ZkSocialGPGSHasPermission").empty());
    EXPECT_TRUE(Calls(SavedGamesGpgs::SaveGameProgressMethodName).empty());
    // Initialising signs in first, then sets the callbacks.
    Service().SetPermissionGranted(1, true);
    Service().SetPermissionGranted(2, true);
    saved->Initialize();
    Drain();
    EXPECT_EQ(Calls(SavedGamesGpgs::InitMethodName).size(), 2U);
    EXPECT_EQ(Calls(SavedGamesGpgs::SetCallbacksMethodName).size(), 1U);
    EXPECT_TRUE(saved->IsAuthenticated());
    // Three deletions lead to one save: "absent" was never there, "seen" is really removed, and by
    // then DeleteAll finds nothing left to clear.
    saved->DeleteKey("absent");
    saved->DeleteKey("seen");
    saved->DeleteAll();
    EXPECT_EQ(Calls(SavedGamesGpgs::SaveGameProgressMethodName).size(), 1U);
}

// A failed save keeps the progress in memory, and an empty or unreadable answer replaces nothing.
TEST_F(SavedGamesGpgsTest, AFailedSaveOrABadLoadKeepsTheLocalProgress) {
    SignIn();
    const auto saved = std::static_pointer_cast<SavedGamesGpgs>(Saved());
    saved->Initialize();
    // Sets the starting progress without a service call, and before the listeners are added, so
    // this load leaves no entry in the results.
    saved->OnJsonGameProgressLoaded(R"({"level":3})");
    std::vector<bool> results;
    saved->OnProgressSaved().Add([&](bool ok) { results.push_back(ok); });
    saved->OnProgressLoad().Add([&](bool ok) { results.push_back(ok); });
    // Signing out makes the save below fail while the object still holds its progress.
    GpgsManager::SocialGpgs()->SignOut();
    saved->SetInt("level", 4, true);
    Drain();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(saved->GetInt("level", 0), 4);
    EXPECT_TRUE(saved->IsLoaded());
    for (const char* answer : {"", "{not json", "[1,2]"}) {
        saved->OnJsonGameProgressLoaded(answer);
        EXPECT_EQ(saved->GetInt("level", 0), 4) << answer;
    }
    // Both events write to one list: one false from the failed save and one from each of the three
    // bad answers, 1 + 3 = 4. Valid JSON that is an array counts as bad too.
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, false}));
}

TEST_F(SavedGamesGpgsTest, TypedReadsConvertNumbersAndFallBackToTheDefault) {
    const auto saved = std::static_pointer_cast<SavedGamesGpgs>(Saved());
    saved->OnJsonGameProgressLoaded(
        R"({"whole":7,"half":2.5,"flag":true,"name":"tob","huge":1e300,"when":"2027-01-02T03:04:05Z"})");
    EXPECT_EQ(saved->GetInt("whole", 0), 7);
    EXPECT_EQ(saved->GetFloat("half", 0), 2.5f);
    // Numbers convert between types: 2.5 reads as the int 2, a nonzero 7 reads as true, and true
    // reads as 1.
    EXPECT_EQ(saved->GetInt("half", 0), 2);
    EXPECT_TRUE(saved->GetBool("whole", false));
    EXPECT_EQ(saved->GetInt("flag", 0), 1);
    EXPECT_EQ(saved->GetString("name", ""), "tob");
    EXPECT_EQ(saved->GetDateTime("when", {}),
              engine::DateTime(2027, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Utc));
    EXPECT_EQ(saved->GetInt("name", 9), 9);
    // 1e300 fits neither an int nor a float, so both reads give the default in place of an
    // overflowed value.
    EXPECT_EQ(saved->GetInt("huge", 9), 9);
    EXPECT_EQ(saved->GetFloat("huge", 1.5f), 1.5f);
    // Conversion does not extend to text: a number read as a string gives the default, as does a
    // name read as a date.
    EXPECT_EQ(saved->GetString("whole", "d"), "d");
    EXPECT_EQ(saved->GetDateTime("name", engine::DateTime::UnixEpoch()), engine::DateTime::UnixEpoch());
    EXPECT_EQ(saved->GetInt("missing", 3), 3);
}

}  // namespace
}  // namespace Modules::General::GooglePlayGameServices::test
