/*
 * Checks that string preferences set through the Java-side objects reach a JSON file in the data
 * folder and are found again after a restart. The helpers fetch the preferences anew through the
 * VM on each call, so no result rests on an object kept from an earlier step. Replacing the
 * fixture's side while the folder stays the same stands for a later process.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/java/JavaException.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/ExpectThrow.h"

namespace engine::test {
namespace {

// Reaches "persistent_storage" the way the game does: activity, preferences, editor, commit.
class PersistentStorageTest : public AndroidSideTest {
protected:
    JavaObjectRef Preferences(const std::string& name = "persistent_storage") {
        auto activity =
            Vm().FindClass(FakeAndroidSystem::PlayerClassName)->GetStatic<JavaObjectRef>("currentActivity");
        return activity->Call<JavaObjectRef>("getSharedPreferences", {name, 0});
    }
    // The editor returned by putString is ignored and commit is called on the first one, so this
    // relies on the edit being held by that same editor.
    bool Set(const std::string& key, const std::string& value) {
        auto editor = Preferences()->Call<JavaObjectRef>("edit");
        editor->Call<JavaObjectRef>("putString", {key, value});
        return editor->Call<bool>("commit");
    }
    bool Remove(const std::string& key) {
        auto editor = Preferences()->Call<JavaObjectRef>("edit");
        return editor->Call<JavaObjectRef>("remove", {key})->Call<bool>("commit");
    }
    std::string Get(const std::string& key) {
        return Preferences()->Call<std::string>("getString", {key, std::string()});
    }
    std::string FilePath() { return Path::Combine(data.Path(), "shared_prefs", "persistent_storage.json"); }
};

TEST_F(PersistentStorageTest, CommittedValuesAreOnDiskAndSurviveARestart) {
    EXPECT_EQ(Get("qh_uid"), "");
    EXPECT_TRUE(Set("qh_uid", "abc"));
    EXPECT_TRUE(Set("qh_install_date", "2026-12-26"));
    EXPECT_EQ(Get("qh_uid"), "abc");
    EXPECT_NE(File::ReadAllText(FilePath()).find("\"qh_uid\":\"abc\""), std::string::npos);

    // A later process: a new Android side reads what the first committed.
    side.reset();
    // The old side has to be gone by now. Assigning without the reset would build the new side
    // while the old one was still attached to the VM.
    side = std::make_unique<FakeAndroidSide>(Vm(), dialogs);
    EXPECT_EQ(Get("qh_install_date"), "2026-12-26");
    EXPECT_TRUE(Remove("qh_uid"));
    EXPECT_EQ(Get("qh_uid"), "");
    // A missing key gives the caller's default, Java null included.
    EXPECT_EQ(Preferences()->Call<std::string>("getString", {std::string("qh_uid"), JavaValue()}), "");
}

TEST_F(PersistentStorageTest, UncommittedEditsAreNotSeenAndOtherStoresAreSeparate) {
    auto editor = Preferences()->Call<JavaObjectRef>("edit");
    editor->Call<JavaObjectRef>("putString", {std::string("k"), std::string("v")});
    EXPECT_EQ(Get("k"), "");
    EXPECT_TRUE(editor->Call<bool>("commit"));
    EXPECT_EQ(Get("k"), "v");
    // The default "none" tells a missing key apart from a stored empty value.
    EXPECT_EQ(Preferences("other")->Call<std::string>("getString", {std::string("k"), std::string("none")}),
              "none");
}

TEST_F(PersistentStorageTest, DamagedFileIsSetAsideAndNamesCannotLeaveTheFolder) {
    ASSERT_TRUE(Set("k", "v"));
    side.reset();
    // Written while no side exists, so nothing held in memory can overwrite the damage before the
    // new side reads the file.
    File::WriteAllText(FilePath(), "{not json");
    side = std::make_unique<FakeAndroidSide>(Vm(), dialogs);
    {
        ScopedLogCapture log;
        EXPECT_EQ(Get("k"), "");
        EXPECT_TRUE(log->Contains(LogLevel::Error, "damaged"));
    }
    // The folder is searched by prefix because the copy's name has a further part after
    // "corrupt-". Comparing the whole list also proves that exactly one copy was made, with the
    // damaged text intact.
    const auto aside = std::filesystem::directory_iterator(Path::GetDirectoryName(FilePath()));
    std::vector<std::string> copies;
    for (const auto& entry : aside) {
        if (entry.path().filename().string().starts_with("persistent_storage.json.corrupt-")) {
            copies.push_back(File::ReadAllText(entry.path().string()));
        }
    }
    EXPECT_EQ(copies, std::vector<std::string>{"{not json"});
    EXPECT_TRUE(Set("k", "w"));
    EXPECT_EQ(Get("k"), "w");

    if (const auto error = TobbleTestSupport::Caught<JavaException>(
            [&] { Preferences("../escape"); }, ::testing::Message() << "expected a Java failure")) {
        EXPECT_EQ(error->JavaClassName(), "java.lang.IllegalArgumentException");
    }
}

}  // namespace
}  // namespace engine::test
