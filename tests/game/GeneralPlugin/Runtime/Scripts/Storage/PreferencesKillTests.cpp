/*
 * Checks which preference writes reach the disk when a process dies without a normal exit. The
 * parent closes the store, a forked child reopens the same file, does its writes and kills itself,
 * and the parent then opens the file and reads what is left. Expectations belong in the parent,
 * since a failure recorded in the child would die with it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/storage/Preferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/StorageUtility.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Storage/PreferencesTestSupport.h"

namespace Modules::General::test {
namespace {

// Runs `work` in a child process over the same preferences file and kills the child with SIGKILL
// once it is done, as the system kills an application without letting it save.
void RunAndKill(const std::string& databasePath, const std::function<void()>& work) {
    // Closed before the fork so that the child does not inherit an open store; each process opens
    // the file for itself.
    engine::Preferences::Close();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Preferences::Open(databasePath);
        work();
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    // Waits for the child's death before reopening the file. Any ending other than SIGKILL would
    // mean that the writes were not cut off as intended.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    engine::Preferences::Open(databasePath);
}

using PreferencesKillTest = PreferencesFileTest;

TEST_F(PreferencesKillTest, OnlySavedValuesSurviveAKill) {
    // Passing true saves at once, so the key is on disk before the child starts and its later
    // absence is due to DeleteKey.
    CustomPreferences::SetString("deleted", "old", true);
    RunAndKill(DatabasePath(), [] {
        CustomPreferences::SetInt("saved", 1, true);
        CustomPreferences::SetBool("saved later", true);
        StorageUtility::Instance().Save("utility", "before save");
        CustomPreferences::Save();
        StorageUtility::Instance().Save("utility unsaved", "lost");
        CustomPreferences::DeleteKey("deleted");
        // No save follows this write, so it is lost with the child's memory.
        CustomPreferences::SetDouble("after delete", 2.0);
    });
    EXPECT_EQ(CustomPreferences::GetInt("saved"), 1);
    EXPECT_EQ(CustomPreferences::GetString("utility"), "before save");
    EXPECT_FALSE(CustomPreferences::HasKey("deleted"));
    // Written before DeleteKey, which saves everything pending.
    EXPECT_EQ(CustomPreferences::GetString("utility unsaved"), "lost");
    EXPECT_TRUE(CustomPreferences::GetBool("saved later"));
    EXPECT_FALSE(CustomPreferences::HasKey("after delete"));
}

TEST_F(PreferencesKillTest, WritesWithoutASaveAreLost) {
    RunAndKill(DatabasePath(), [] {
        CustomPreferences::SetBool("b", true);
        CustomPreferences::SetString("s", "v");
        StorageUtility::Instance().Save("u", "v");
    });
    EXPECT_FALSE(CustomPreferences::HasKey("b"));
    EXPECT_FALSE(CustomPreferences::HasKey("s"));
    EXPECT_FALSE(CustomPreferences::HasKey("u"));
}

}  // namespace
}  // namespace Modules::General::test
