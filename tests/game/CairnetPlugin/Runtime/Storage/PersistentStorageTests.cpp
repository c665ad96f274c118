/*
 * Checks a small string store kept in Android shared preferences and reached through a fake Java
 * side. Each operation opens the preferences anew, and writes are committed before the call
 * returns, so the tests can compare both the values and the exact Java calls. Failures on the Java
 * side come back as false or an empty string, and log lines must not show stored values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/android/FakeAndroidSystem.h"
#include "engine/scene/Application.h"
#include "engine/storage/Preferences.h"
#include "game/CairnetPlugin/Runtime/Storage/PersistentStorage.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace Modules::Cairnet::Storage::test {
namespace {

class PersistentStorageTest : public engine::test::AndroidSideTest {
protected:
    PersistentStorageTest() { engine::Preferences::Open(data.Path() + "/preferences.sqlite"); }
    ~PersistentStorageTest() override { engine::Preferences::Close(); }

    // Does not reset anything itself: the test calls ResetCounters first, and this lists the
    // method names recorded since then, in order.
    std::vector<std::string> JavaCallsAfterReset() {
        std::vector<std::string> names;
        for (const auto& call : Vm().Calls()) {
            names.push_back(call.method);
        }
        return names;
    }
};

TEST_F(PersistentStorageTest, ValuesAreCommittedAtOnceAndSurviveANewAndroidSide) {
    EXPECT_EQ(PersistentStorage::Get("qh_uid"), "");
    EXPECT_TRUE(PersistentStorage::Set("qh_uid", "abc"));
    EXPECT_EQ(PersistentStorage::Get("qh_uid"), "abc");

    // The old side is destroyed before the new one is made on the same VM, so the value cannot
    // come from the old object.
    side.reset();
    side = std::make_unique<engine::FakeAndroidSide>(Vm(), dialogs);
    EXPECT_EQ(PersistentStorage::Get("qh_uid"), "abc");
    EXPECT_TRUE(PersistentStorage::Remove("qh_uid"));
    EXPECT_EQ(PersistentStorage::Get("qh_uid"), "");
}

TEST_F(PersistentStorageTest, KeptApartFromThePreferenceStore) {
    ASSERT_TRUE(PersistentStorage::Set("shared", "native"));
    General::CustomPreferences::SetString("other", "store", true);
    // The separation is checked both ways: a key written here is missing there, and the other way
    // round.
    EXPECT_FALSE(General::CustomPreferences::HasKey("shared"));
    EXPECT_EQ(PersistentStorage::Get("other"), "");
}

TEST_F(PersistentStorageTest, JavaCallsInOrder) {
    Vm().ResetCounters();
    PersistentStorage::Set("k", "v");
    PersistentStorage::Get("k");
    PersistentStorage::Remove("k");
    // Set takes four calls, Get two and Remove four. On Android commit writes before it returns
    // and reports success, which apply does not, so Set and Remove can answer with a real result.
    EXPECT_EQ(JavaCallsAfterReset(),
              (std::vector<std::string>{"getSharedPreferences", "edit", "putString", "commit",
                                        "getSharedPreferences", "getString", "getSharedPreferences", "edit",
                                        "remove", "commit"}));
    const auto open = Vm().CallsOf("getSharedPreferences");
    ASSERT_FALSE(open.empty());
    // The name selects the preferences file, so changing it would leave earlier values behind;
    // mode 0 is Android's MODE_PRIVATE.
    EXPECT_EQ(open[0].args, (engine::JavaArgs{std::string("persistent_storage"), 0}));
}

TEST_F(PersistentStorageTest, AMissingActivityIsLoggedAndAnsweredAsAFailure) {
    Vm().FindClass(engine::FakeAndroidSystem::PlayerClassName)
        ->SetStatic("currentActivity", engine::JavaType::Object(engine::FakeAndroidSystem::ActivityClassName),
                    engine::JavaValue());
    EXPECT_FALSE(PersistentStorage::Set("k", "v"));
    // A failed read looks the same as a missing key: both answer an empty string.
    EXPECT_EQ(PersistentStorage::Get("k"), "");
    EXPECT_FALSE(PersistentStorage::Remove("k"));
    EXPECT_EQ(PersistentStorage::GetSharedPreferences(), nullptr);

    // No player class at all: the bridge raises ClassNotFoundException.
    Vm().Reset();
    engine::ScopedLogCapture log;
    EXPECT_FALSE(PersistentStorage::Set("k", "secret"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Persistent Storage: Set failed"));
    EXPECT_FALSE(log->Contains("secret"));
}

TEST_F(PersistentStorageTest, LinesOnlyInDebugBuilds) {
    {
        // The inner block ends this capture before the debug build is switched on and the second
        // capture begins.
        engine::ScopedLogCapture log;
        PersistentStorage::Set("qh_uid", "abc");
        EXPECT_FALSE(log->Contains("qh_uid"));
    }
    engine::Application::SetDebugBuild(true);
    engine::ScopedLogCapture log;
    PersistentStorage::Set("qh_uid", "abc");
    PersistentStorage::Get("qh_uid");
    PersistentStorage::Remove("qh_uid");
    // The flag is static and would otherwise stay on for later tests in the same process.
    engine::Application::SetDebugBuild(false);
    // The stored value (an identifier) is never shown.
    EXPECT_TRUE(
        log->Contains("Persistent Storage: Set with result True for key qh_uid and value <hidden, 3 chars>"));
    EXPECT_TRUE(log->Contains("Persistent Storage: Get <hidden, 3 chars> for key qh_uid"));
    EXPECT_TRUE(log->Contains("Persistent Storage: Remove with result True for key qh_uid"));
    EXPECT_FALSE(log->Contains("abc"));
}

}  // namespace
}  // namespace Modules::Cairnet::Storage::test
